// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizzes/quizzes.h"

#include "content/scenes.h"
#include "quizzes/parts.h"

namespace lawha::quizzes {

// Describes quiz modules as data plus two callbacks, so nothing is built until those are called:
// one fills the content, the other wires an AppRoot. The app's own module brings the shared
// classes, sounds, score and results; bankModule makes lighter ones with just screens and an
// engine.
const Module kQuizzesModule{
    .name = "quizzes",
    .scenes = {{content::kSceneQuiz1, 1},
               {content::kSceneQuiz2, 1},
               {content::kSceneQuiz3, 1},
               {content::kSceneQuiz4, 1},
               {content::kSceneQuiz5, 1},
               {content::kSceneQuiz6, 1},
               {content::kSceneQuiz8, 50},
               {content::kSceneQuiz7, 1},
               {content::kSceneTest, 100}},
    .menu = {{"bu8", "fl_Scene_8", "الاختبار", content::kSceneTest},
             {"buTra1", "fl_Scene_Tra1", "تمرين الأرقام", content::kSceneQuiz1},
             {"buTra2", "fl_Scene_Tra2", "تمرين الحروف", content::kSceneQuiz2},
             {"buTra3", "fl_Scene_Tra3", "تمرين الكلمات", content::kSceneQuiz3},
             {"buTra4", "fl_Scene_Tra4", "تمرين الأشكال", content::kSceneQuiz4}},
    .addContent =
        [](content::Content& c) {
          addQuizContent(c, kBanks);
        },
    .install =
        [](AppRoot& root) {
          // Added before the rest because the engine takes its address and the results keep a
          // reference to its total, so it must outlive both.
          auto& score = root.addFeature<TestScore>();
          installQuizEngine(root, kBanks, &score);
          installQuizFeedback(root);
          installTestResults(root, score);
        },
};

Module bankModule(std::string name, std::span<const BankRow> rows, std::vector<content::SceneDef> scenes,
                           std::vector<content::MenuEntry> menu) {
  // The lambdas copy the span, not the rows it views, hence the lifetime rule. With a null score,
  // the rows must hold no test parts.
  return {.name = std::move(name),
          .scenes = std::move(scenes),
          .menu = std::move(menu),
          .addContent = [rows](content::Content& c) { addBankScreens(c, rows); },
          .install = [rows](AppRoot& root) { installQuizEngine(root, rows, nullptr); }};
}

}  // namespace lawha::quizzes

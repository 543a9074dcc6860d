// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/lessons.h"

#include "content/scenes.h"

#include "lessons/letters.h"
#include "lessons/numbers.h"

namespace lawha::lessons {

// Joins the numbers lesson and the three letter lessons into one module, with their scenes, menu
// buttons, content and features. The counts 20 and 28 repeat `kNumbers` and `kLetterCount`, up to
// which the features bind screen entries, so they must change together.
const Module kLessonsModule{
    .name = "lessons",
    .scenes = {{content::kSceneNumbers, 20, {}, true},
               {content::kSceneLetters1, 28, {}, true},
               {content::kSceneLetters2, 28, {}, true},
               {content::kSceneLetters3, 28, {}, true}},
    .menu = {{"bu1", "fl_Scene_1", "الأرقام", content::kSceneNumbers},
             {"bu2", "fl_Scene_2", "الحروف ١", content::kSceneLetters1},
             {"bu3", "fl_Scene_3", "الحروف ٢", content::kSceneLetters2},
             {"bu4", "fl_Scene_4", "الحروف ٣", content::kSceneLetters3}},
    .addContent = [](content::Content& c) {
      addNumbersContent(c);
      addLettersContent(c);
    },
    .install = [](AppRoot& root) {
      installNumbersLesson(root);
      // One feature serves all three letter scenes, driven by one `kLessons` row per scene.
      installLetterLessons(root);
    },
};

}  // namespace lawha::lessons

// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules.h"

#include <algorithm>

#include "boards/boards.h"
#include "content/scenes.h"
#include "lessons/lessons.h"
#include "quran/quran.h"
#include "quizzes/quizzes.h"
#include "scratch/scratch.h"
#include "shell/shell.h"
#include "writing/writing.h"

namespace lawha {

// Puts the app together from its feature modules. The module list and the screen order feed
// assemble(), which makes the content; App then builds the stage on that content and lets each
// module install itself on the root. The same modules must go to both steps, and validate()
// reports where content and code disagree.
const std::vector<Module>& modules() {
  static const std::vector<Module> list{
      shell::kShellModule,
      lessons::kLessonsModule,
      scratch::kScratchModule,
      quran::kQuranModule,
      boards::kBoardsModule,
      quizzes::kQuizzesModule,
      writing::kWritingModule,
  };
  return list;
}

const std::vector<std::string>& screenOrder() {
  using namespace content;
  static const std::vector<std::string> order{
      kSceneStartUp,  kSceneStart,    kSceneMenu,           kSceneNumbers,       kSceneLetters1,
      kSceneLetters2, kSceneLetters3, kSceneAnimals,        kScenePlants,        kSceneColours,
      kSceneQuiz1,    kSceneQuiz2,    kSceneQuiz3,          kSceneQuiz4,         kSceneQuiz5,
      kSceneQuiz6,    kSceneQuiz8,    kSceneQuiz7,          kSceneTest,          kSceneWritingArabic,
      kSceneWritingWestern,           kSceneWritingLetters, kSceneScratch,       kSceneQuran,
  };
  return order;
}

content::Content content::assemble(const std::vector<Module>& modules, const std::vector<std::string>& order) {
  Content c;
  // These point into the modules' own scene lists, which must stay unchanged until the scenes are
  // copied below.
  std::vector<const SceneDef*> all;
  for (const Module& m : modules)
    for (const SceneDef& s : m.scenes) all.push_back(&s);
  auto placed = [&](const SceneDef* s) { return std::find(order.begin(), order.end(), s->name) != order.end(); };
  // The order is the outer loop, so it decides the sequence whatever module a scene comes from; a
  // name no module owns adds nothing.
  for (const std::string& name : order)
    for (const SceneDef* s : all)
      if (s->name == name) c.scenes.push_back(*s);  // a scene two modules own comes twice, for the validator
  for (const SceneDef* s : all)
    if (!placed(s)) c.scenes.push_back(*s);
  for (const Module& m : modules) c.menu.insert(c.menu.end(), m.menu.begin(), m.menu.end());
  // Runs last, so a module's addContent finds the scenes and menu buttons of all modules already
  // in place.
  for (const Module& m : modules) m.addContent(c);
  return c;
}

const content::Content& content::embedded() {
  // Assembled once, on the first call; the reference stays good for the rest of the run.
  static const Content content = assemble(modules(), screenOrder());
  return content;
}

// Members are built in the order the class declares them, and this needs it: services_ is made
// through nulls_, and root_ from stage_ and services_.
App::App(const content::Content& content, Services services, Trace& trace, const std::vector<Module>& modules)
    : services_(nulls_.complete(std::move(services))), stage_(content, trace), root_(stage_, services_) {
  for (const Module& m : modules) {
    root_.beginModule(m.name);
    m.install(root_);
  }
  root_.beginModule("");
}

std::vector<std::string> App::validate() const {
  // The bindings come from the installs in the constructor, so they can be checked before start().
  auto errors = content::validate(stage_.content(), stage_.bindings());
  auto more = root_.registrationFaults();
  errors.insert(errors.end(), more.begin(), more.end());
  return errors;
}

void App::start() { stage_.start(); }

}  // namespace lawha

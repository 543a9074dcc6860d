// SPDX-License-Identifier: GPL-3.0-or-later
#include "modules.h"

#include "boards/boards.h"
#include "content/scenes.h"
#include "lessons/lessons.h"
#include "quran/quran.h"
#include "quizzes/quizzes.h"
#include "scratch/scratch.h"
#include "shell/shell.h"
#include "writing/writing.h"

namespace lawha {

const std::vector<Module>& modules() {
  static const std::vector<Module> list{
      kShellModule,
      kLessonsModule,
      kScratchModule,
      kQuranModule,
      kBoardsModule,
      kQuizzesModule,
      kWritingModule,
  };
  return list;
}

const content::Content& content::embedded() {
  static const Content content = [] {
    Content c;
    c.scenes = sceneTable();
    for (const Module& m : modules()) m.addContent(c);
    return c;
  }();
  return content;
}

App::App(const content::Content& content, Services services, Trace& trace)
    : services_(nulls_.complete(std::move(services))), stage_(content, trace), root_(stage_, services_) {
  for (const Module& m : modules()) m.install(root_);
}

std::vector<std::string> App::validate() const { return content::validate(stage_.content(), stage_.bindings()); }

void App::start() { stage_.start(); }

}  // namespace lawha

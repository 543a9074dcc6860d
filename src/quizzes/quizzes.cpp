// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizzes/quizzes.h"

#include "quizzes/parts.h"

namespace lawha {

const Module kQuizzesModule{
    "quizzes",
    [](content::Content& c) { content::addQuizContent(c); },
    [](AppRoot& root) {
      auto& score = root.addFeature<quizzes::TestScore>();
      quizzes::installQuizEngine(root, score);
      quizzes::installTestResults(root, score);
    },
};

}  // namespace lawha

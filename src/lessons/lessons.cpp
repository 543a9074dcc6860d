// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/lessons.h"

#include "lessons/letters.h"
#include "lessons/numbers.h"

namespace lawha {

const Module kLessonsModule{
    "lessons",
    [](content::Content& c) {
      content::addNumbersContent(c);
      content::addLettersContent(c);
    },
    [](AppRoot& root) {
      installNumbersLesson(root);
      installLetterLessons(root);
    },
};

}  // namespace lawha

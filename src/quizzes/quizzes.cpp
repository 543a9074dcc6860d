#include "quizzes/quizzes.h"

#include "quizzes/parts.h"

namespace lawha {

const Module kQuizzesModule{
    "quizzes",
    [](content::Content& c) { content::addQuizContent(c); },
    [](AppRoot& root) { quizzes::installQuizEngine(root); },
};

}  // namespace lawha

#pragma once
// The eight choice quizzes.

#include "app/module.h"

namespace lawha {

extern const Module kQuizzesModule;

}  // namespace lawha

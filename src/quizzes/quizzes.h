// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eight choice quizzes, the four-part test and its result stars.

#include "app/module.h"

namespace lawha {

extern const Module kQuizzesModule;

}  // namespace lawha

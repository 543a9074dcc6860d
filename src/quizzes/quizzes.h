// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eight choice quizzes, the four-part test and its result stars.

#include <span>
#include <string>
#include <vector>

#include "app/module.h"
#include "quizzes/banks.h"

namespace lawha::quizzes {

extern const Module kQuizzesModule;

// A module of choice quizzes beyond the app's own: the screens and questions of ROWS (which
// outlive it) in SCENES, with MENU its main-menu buttons. Its banks draw on the classes and
// sounds the quizzes module makes, or on ones its own content adds.
Module bankModule(std::string name, std::span<const BankRow> rows, std::vector<content::SceneDef> scenes,
                  std::vector<content::MenuEntry> menu = {});
}  // namespace lawha::quizzes

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture boards: animals ("Scene_5"), plants ("Scene_6") and colours ("Scene_7"). A tile
// re-enters its item's screen so the item starts again; each board opens its quizzes and is
// where their back buttons return.

#include <span>
#include <string>
#include <vector>

#include "app/module.h"
#include "boards/board_table.h"
#include "boards/items.h"

namespace lawha::boards {

extern const Module kBoardsModule;

// A module of picture boards made of ROWS (which outlive it): their scenes, their content
// and their behaviour, and MENU, its main-menu buttons.
Module module(std::string name, std::span<const Board> rows, std::vector<content::MenuEntry> menu = {});
}  // namespace lawha::boards

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The boards' content and behaviour, joined into the module row in boards.cpp.

#include "app/app_root.h"
#include "boards/board_table.h"
#include "content/content.h"

namespace lawha::boards {

void addBoardsContent(content::Content& c, std::span<const Board> rows);

}  // namespace lawha::boards

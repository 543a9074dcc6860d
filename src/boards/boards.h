// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture boards: animals ("Scene_5"), plants ("Scene_6") and colours ("Scene_7"). A tile
// re-enters its item's screen so the item starts again; each board opens its quizzes and is
// where their back buttons return.

#include "app/module.h"

namespace lawha {

extern const Module kBoardsModule;

}  // namespace lawha

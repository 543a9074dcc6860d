// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app_root.h"
#include "content/content.h"

namespace lawha::lessons {

// The three letter lessons "Scene_2", "Scene_3" and "Scene_4": 28 letter screens each, the big
// letter that says its name, the arrows across the lessons, the sticker panels, and in the
// first lesson the picture style and the writing board.
void installLetterLessons(AppRoot& root);

void addLettersContent(content::Content& c);

}  // namespace lawha::lessons

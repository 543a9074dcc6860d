// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app_root.h"
#include "content/content.h"

namespace lawha::lessons {

// The numbers lesson "Scene_1": twenty counting screens, the numeral switch, the picture
// style, the arrows and the sticker panel.
void installNumbersLesson(AppRoot& root);

void addNumbersContent(content::Content& c);

}  // namespace lawha::lessons

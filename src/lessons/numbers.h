#pragma once

#include "app/app_root.h"

namespace lawha {

// The numbers lesson "Scene_1": twenty counting screens, the numeral switch, the picture
// style, the arrows and the sticker panel.
void installNumbersLesson(AppRoot& root);

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scratch card's screens, shared by its content and its behaviour.

#include "content/content.h"
#include "content/scenes.h"

namespace lawha::scratch {

inline constexpr const char* kScene = content::kSceneScratch;
inline constexpr int kPictures = 12;  // screens 1 to 12, one picture each
inline constexpr int kDispatch = 50;  // the back button's way out

// The picture screens: each a picture, its cover `mask1` over the whole stage and `ToBackButton`.
void addContent(content::Content& c);

}  // namespace lawha::scratch

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lessons' sticker panel design: stickers S1..SN in rows and the close control. Each
// lesson's panel is one call, with what its stickers show on top of them.

#include <functional>
#include <string>

#include "content/content.h"

namespace lawha::lessons {

// Panel positions on the root: it stands below the screen (closed) until the opener brings it up.
inline constexpr double kPanelOpen = 280;
inline constexpr double kPanelClosed = 850;

struct StickerCell {
  int k;  // sticker Sk, for screen k of the panel's scene
  double x, y, size;
};

// `face` adds what sticker k shows on top of it: labels that let touches through to the sticker.
content::ClipClass stickerPanelClass(const std::string& name, int stickers, int perRow,
                            const std::function<void(content::ClipClass&, const StickerCell&)>& face);

}  // namespace lawha::lessons

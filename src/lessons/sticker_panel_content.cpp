// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/sticker_panel_content.h"

namespace lawha::lessons {

using namespace content;

namespace {
// Lays out a sticker panel as one clip class: a box, its stickers in rows, what the lesson adds to
// them, and the close control.
constexpr double kPanelW = 800, kPanelH = 200, kRowsFrom = 40, kRowsW = 720;
}  // namespace

ClipClass stickerPanelClass(const std::string& name, int stickers, int perRow,
                            const std::function<void(ClipClass&, const StickerCell&)>& face) {
  ClipClass cc{.name = name, .states = 1, .scriptStates = {1}, .width = kPanelW, .height = kPanelH};
  cc.art.kind = ArtKind::Box;
  // perRow must be above zero; ten give a pitch of 72 and a size of 64.
  double pitch = kRowsW / perRow, size = pitch - 8;
  // The stickers run from the right, as the lesson's screens do.
  for (int k = 1; k <= stickers; ++k) {
    // With ten in a row, sticker 1 stands at x 708, sticker 10 at x 60, and sticker 11 at x 708, y
    // 118.
    StickerCell cell{k, 60 + (perRow - 1 - (k - 1) % perRow) * pitch, kRowsFrom + ((k - 1) / perRow) * (size + 14), size};
    cc.children.push_back({.name = "S" + std::to_string(k), .cls = "Sticker", .x = cell.x, .y = cell.y,
                           .width = size, .height = size});
    if (face) face(cc, cell);
  }
  cc.children.push_back({.name = "close", .cls = "Button", .x = 10, .y = 4, .width = 50, .height = 32, .caption = "×"});
  return cc;
}

}  // namespace lawha::lessons

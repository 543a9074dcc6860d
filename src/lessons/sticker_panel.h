// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lessons' sticker panels `STIKER`: one sticker per screen of the lesson scene and a close
// control. The four panels are one design; each lesson is a row of the table it installs.

#include <functional>
#include <string>

#include "app/app_root.h"
#include "lessons/sticker_panel_content.h"

namespace lawha::lessons {

struct StickerPanelRow {
  std::string cls;           // the panel's clip class
  int stickers = 0;          // S1..SN, sticker k for screen k of the panel's scene
  std::function<int()> index;  // the lesson's index field, which `close` returns to
  std::string figure;        // a counting figure the panel puts back to blank; empty: none
};


// Brings the panel of the lesson scene shown into view.
void F_speedy_transfer(AppRoot& root);

// Binds the panel's own script (its state 1 wires the stickers and `close`).
void installStickerPanel(AppRoot& root, StickerPanelRow row);

}  // namespace lawha::lessons

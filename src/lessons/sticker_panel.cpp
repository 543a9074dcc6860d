// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/sticker_panel.h"

namespace lawha::lessons {

namespace {

// Moves the lesson between its screens from the panel. The constructor binds state 1 of the
// panel's clip to wire(), which sends a tap on sticker k to screen k and `close` to the lesson's
// index. Both taps go through jump().
class StickerPanel : public Feature {
 public:
  StickerPanel(AppRoot& root, StickerPanelRow row) : root_(root), row_(std::move(row)) {
    root_.stage.bindStateScript(row_.cls, 1, [this](Clip& panel) { wire(panel); });
    std::vector<std::string> handlers{"fl_close"};
    for (int k = 1; k <= row_.stickers; ++k) handlers.push_back("fl_S" + std::to_string(k));
    root_.claimHandlers(handlers);
  }

 private:
  void wire(Clip& panel) {
    Ctl p(panel.shared_from_this());
    // The index is read at the tap, not at wiring; a row without one returns to screen 1.
    p.child("close").on(EventType::Click, "fl_close", [this](Event&) { jump(row_.index ? row_.index() : 1); });
    for (int k = 1; k <= row_.stickers; ++k)
      p.child("S" + std::to_string(k)).on(EventType::Click, "fl_S" + std::to_string(k), [this, k](Event&) { jump(k); });
  }

  // Closes the panel first, so the screen reached shows it closed.
  void jump(int k) {
    root_.ctl("STIKER").setY(kPanelClosed);
    // State 1 of a counting figure shows no picture: its styles begin at state 2.
    if (!row_.figure.empty()) root_.ctl(row_.figure).gotoAndStop(1);
    S = k;
    root_.stage.gotoAndStop(k);
  }

  AppRoot& root_;
  StickerPanelRow row_;
  Int32 S;  // the screen of the last tap
};

}  // namespace

void F_speedy_transfer(AppRoot& root) { root.ctl("STIKER").setY(kPanelOpen); }

void installStickerPanel(AppRoot& root, StickerPanelRow row) { root.addFeature<StickerPanel>(std::move(row)); }

}  // namespace lawha::lessons

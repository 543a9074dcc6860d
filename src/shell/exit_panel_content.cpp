// SPDX-License-Identifier: GPL-3.0-or-later
// The exit panel's artwork: the question, yes and no, the store button, and three
// promotions, each a picture frame, a text and an arrow button that loads the picture again.

#include "shell/parts.h"

namespace lawha::shell {

using namespace content;

void addExitPanelContent(Content& c) {
  // A promotion's frame is empty until its picture comes.
  c.classes.push_back({.name = "PictureFrame", .width = 140, .height = 100,
                       .art = {.kind = ArtKind::Box, .stateText = {{1, " "}}, .color = 0xB08A6A}});
  c.classes.push_back({.name = "ExitQuestion", .pointerInput = false, .width = 460, .height = 40,
                       .art = {.kind = ArtKind::Glyph, .color = 0x6A4A2A}});
  c.classes.push_back({.name = "ArrowButton", .width = 50, .height = 40});
  {
    ClipClass hand{.name = "PlayHand", .states = 12, .autoplay = true, .pointerInput = false, .width = 40, .height = 40};
    hand.art = {.kind = ArtKind::Glyph, .color = 0x3A6EA5};
    for (int s = 1; s <= 12; ++s) hand.art.stateText[s] = s <= 6 ? "☝" : "✋";
    c.classes.push_back(hand);
  }

  ClipClass panel{.name = "Symbol3copy27_15", .states = 2, .scriptStates = {2}, .autoplay = true, .width = 500, .height = 360};
  panel.art = {.kind = ArtKind::Picture, .color = 0xFFF1D0};  // the panel's card, under its controls
  // The art is the same in both states; the script of state 2 wires it.
  auto add = [&](std::string name, std::string cls, double x, double y, double w, double h, std::string caption = {}) {
    panel.children.push_back({.name = std::move(name), .cls = std::move(cls), .x = x, .y = y, .width = w, .height = h,
                              .fromState = 1, .toState = 2, .caption = std::move(caption)});
  };
  add("question", "ExitQuestion", 20, 6, 460, 40, "هل تريد الخروج من التطبيق؟");
  // The promotions and the answers read from the right.
  for (int n = 1; n <= 3; ++n) {
    double x = 20 + (3 - n) * 160.0;
    std::string k = std::to_string(n);
    add("demo" + k + "Ax", "PictureFrame", x, 50, 140, 100);
    add("textA" + k, "TextField", x, 155, 140, 30);
    add("btnLoad" + k + "Ax", "ArrowButton", x + 45, 190, 50, 40, "⟳");
  }
  add("infoBox", "TextField", 20, 240, 460, 30);
  add("button_yes", "Button", 320, 290, 120, 50, "نعم");
  add("ourApps1m1", "Button", 190, 290, 120, 50, "تطبيقاتنا");
  add("button_No", "Button", 60, 290, 120, 50, "لا");
  add("playHand", "PlayHand", 280, 300, 40, 40);
  c.classes.push_back(std::move(panel));
}

}  // namespace lawha::shell

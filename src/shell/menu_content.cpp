// SPDX-License-Identifier: GPL-3.0-or-later
// Controls, clip classes and sounds of the start-up screen, the start screen and the main menu.

#include <utility>

#include "shell/parts.h"
#include "content/scenes.h"

namespace lawha::shell {

using namespace content;

namespace {

Placement button(std::string id, std::string name, std::string scene, double x, double y, double w, double h,
                 std::string caption, int z = 0) {
  return {.id = std::move(id), .name = std::move(name), .cls = "Button", .scene = std::move(scene),
          .first = 1, .last = 1, .x = x, .y = y, .width = w, .height = h, .caption = std::move(caption), .z = z};
}

}  // namespace

void addMenuContent(Content& c) {
  // Generic classes the placeholder art draws from captions.
  c.classes.push_back({.name = "Button", .width = 120, .height = 60});
  c.classes.push_back({.name = "TextField", .kind = Kind::Text, .width = 200, .height = 40});
  {
    // A twinkle: a star that grows and fades back over its states.
    ClipClass sparkle{.name = "Sparkle", .states = 10, .autoplay = true, .pointerInput = false, .width = 40, .height = 40};
    sparkle.art = {.kind = ArtKind::Glyph, .color = 0xF2B705};
    for (int s = 1; s <= 10; ++s) sparkle.art.stateText[s] = s % 2 ? "✦" : "✧";
    c.classes.push_back(sparkle);
  }
  // The exit panel's class comes with the panel itself (exit_panel.cpp).

  // A sparkle that plays once where the artwork puts it, then removes itself at state 40.
  c.classes.push_back({.name = "Symbol3_11_1032",
                       .states = 40,
                       .scriptStates = {40},
                       .children = {{.name = "New_Symbol", .cls = "Sparkle", .width = 40, .height = 40, .fromState = 1, .toState = 40}},
                       .autoplay = true,
                       .pointerInput = false,
                       .width = 40,
                       .height = 40});

  // The start screen.
  const std::string start = content::kSceneStart;
  c.placements.push_back(button("start.a000", "a000", start, 300, 190, 200, 100, "ابدأ"));
  c.placements.push_back(button("start.ourApps1", "ourApps1", start, 40, 380, 160, 60, "تطبيقاتنا"));
  c.placements.push_back(button("start.ADSRoll1", "ADSRoll1", start, 600, 380, 160, 60, "المزيد"));
  c.placements.push_back(button("start.exit_btn", "exit_btn", start, 20, 20, 90, 50, "خروج"));
  c.placements.push_back({.id = "start.sparkle", .name = "sparkle", .cls = "Symbol3_11_1032", .scene = start,
                          .first = 1, .last = 1, .x = 380, .y = 60, .z = 10});
  c.placements.push_back({.id = "start.ExitClipe", .name = "ExitClipe", .cls = "Symbol3copy27_15", .scene = start,
                          .first = 1, .last = 1, .x = 150, .y = 60, .visible = false, .z = 100});

  // The main menu: the features' scene buttons in rows of four, then the wide ones a row each,
  // back and exit.
  const std::string menu = content::kSceneMenu;
  int cells = 0;
  for (const auto& e : c.menu)
    if (!e.ownRow) ++cells;
  double below = 90 + ((cells + 3) / 4) * 90.0 + 10;
  int i = 0;
  // Each row reads from the right, as Arabic does.
  for (const auto& e : c.menu)
    if (!e.ownRow) {
      c.placements.push_back(button("menu." + e.button, e.button, menu, 50 + (3 - i % 4) * 180.0, 90 + (i / 4) * 90.0,
                                    160, 70, e.caption));
      ++i;
    }
  for (const auto& e : c.menu)
    if (e.ownRow) {
      c.placements.push_back(button("menu." + e.button, e.button, menu, 300, below, 200, 70, e.caption));
      below += 90;
    }
  c.placements.push_back(button("menu.aBackk", "aBackk", menu, 20, 15, 90, 50, "رجوع"));
  c.placements.push_back(button("menu.exit_btn", "exit_btn", menu, 690, 15, 90, 50, "خروج"));
  c.placements.push_back({.id = "menu.ExitClipe", .name = "ExitClipe", .cls = "Symbol3copy27_15", .scene = menu,
                          .first = 1, .last = 1, .x = 150, .y = 60, .visible = false, .z = 100});

  // Praise, said by the voice; the wrong-answer and gift sounds are no words and stay tones.
  const std::pair<const char*, const char*> praise[] = {
      {"ta_2", "أَحْسَنْتَ"},     // well done
      {"ta_4", "مُمْتَاز"},        // excellent
      {"ta_7", "رَائِع"},          // wonderful
      {"ta_8", "عَظِيم"},          // great
      {"ta_9", "هَائِل"},          // terrific
      {"ta_10", "بَارَكَ الله فِيكَ"},  // God bless you
  };
  for (const auto& [name, words] : praise) c.sounds.push_back({name, 1.5, words});
  c.sounds.push_back({"zapspla", 0.6});
  c.sounds.push_back({"zaps", 0.5});
}

}  // namespace lawha::shell

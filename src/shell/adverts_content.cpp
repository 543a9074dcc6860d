// SPDX-License-Identifier: GPL-3.0-or-later
// The advert wait clip and the giraffe on the main menu: the moment a full-screen advert
// may show is when the child comes back to the menu.

#include "shell/parts.h"
#include "content/scenes.h"

namespace lawha::shell {

using namespace content;

void addAdvertsContent(Content& c) {
  // Plays once from state 1: checks at 2, shows the advert at 18, brings the banner back and
  // stops at 48. With no advert ready it stops at "EXitPanelWait" instead.
  {
    ClipClass wait{.name = "SymbolWitePcopy2_76",
                   .states = 49,
                   .labels = {{49, "EXitPanelWait"}},
                   .scriptStates = {2, 18, 48},
                   .autoplay = true,
                   .pointerInput = false,
                   .width = 80,
                   .height = 80};
    // An hourglass while it waits; nothing once it has stopped.
    wait.art = {.kind = ArtKind::Emoji, .blank = {48, 49}};
    for (int s = 1; s < 48; ++s) wait.art.looks[s] = {.emoji = s % 10 < 5 ? "⏳" : "⌛"};
    c.classes.push_back(wait);
  }
  {
    ClipClass giraffe{.name = "Giraffe", .states = 24, .autoplay = true, .pointerInput = false, .width = 100, .height = 110};
    giraffe.art = {.kind = ArtKind::Emoji, .looks = {{0, {.emoji = "🦒"}}}};
    for (int s = 1; s <= 24; ++s) giraffe.art.stateText[s] = s % 12 < 6 ? "زرافة" : "زرافة ♪";
    c.classes.push_back(giraffe);
  }

  const std::string menu = content::kSceneMenu;
  c.placements.push_back({.id = "menu.griaffe_btn", .name = "griaffe_btn", .cls = "Giraffe", .scene = menu,
                          .first = 1, .last = 1, .x = 40, .y = 355, .caption = "زرافة"});
  c.placements.push_back({.id = "menu.adWait", .name = "adWait", .cls = "SymbolWitePcopy2_76", .scene = menu,
                          .first = 1, .last = 1, .x = 660, .y = 370});
}

}  // namespace lawha::shell

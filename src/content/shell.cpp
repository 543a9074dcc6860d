// Controls, clip classes and assets of the start-up screen, the start screen and the main menu.

#include "content/scenes.h"

namespace lawha::content {

void addShellContent(Content& c) {
  // Generic classes the placeholder art draws from captions.
  c.classes.push_back({.name = "Button", .width = 120, .height = 60});
  c.classes.push_back({.name = "TextField", .kind = Kind::Text, .width = 200, .height = 40});
  c.classes.push_back({.name = "Sparkle", .states = 10, .autoplay = true, .pointerInput = false, .width = 40, .height = 40});

  // A sparkle that plays once where the artwork puts it, then removes itself at state 40.
  ClipClass effect{.name = "Symbol3_11_1032",
                   .states = 40,
                   .scriptStates = {40},
                   .children = {{.name = "New_Symbol", .cls = "Sparkle", .width = 40, .height = 40, .fromState = 1, .toState = 40}},
                   .autoplay = true,
                   .pointerInput = false,
                   .width = 40,
                   .height = 40};
  c.classes.push_back(effect);

  c.placements.push_back({.id = "start.sparkle", .name = "sparkle", .cls = "Symbol3_11_1032", .scene = "Scene 25",
                          .first = 1, .last = 1, .x = 380, .y = 60, .z = 10});
}

}  // namespace lawha::content

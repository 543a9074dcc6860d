// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A feature folder as the composition root starts it: the scenes it owns, its main-menu
// buttons, its content and its behaviour.

#include <functional>
#include <string>
#include <vector>

#include "app/app_root.h"
#include "content/content.h"

namespace lawha {

struct Module {
  std::string name;
  std::vector<content::SceneDef> scenes;          // its scenes: screen counts, labels, return address
  std::vector<content::MenuEntry> menu;           // its main-menu buttons, in grid order; none for most
  std::function<void(content::Content&)> addContent;  // its placements, clip classes and sounds
  std::function<void(AppRoot&)> install;              // its entry scripts, state scripts, handlers and fields
};

}  // namespace lawha

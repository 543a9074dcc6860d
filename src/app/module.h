// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A feature folder as the composition root starts it: its content and its behaviour.

#include "app/app_root.h"
#include "content/content.h"

namespace lawha {

struct Module {
  const char* name;
  void (*addContent)(content::Content& c);  // its placements, clip classes and sounds
  void (*install)(AppRoot& root);           // its entry scripts, state scripts, handlers and fields
};

}  // namespace lawha

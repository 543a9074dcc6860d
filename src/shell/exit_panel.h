// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exit panel: yes ends the app, no hides the panel; three promotions with their texts
// and pictures downloaded from the promotion host while the panel waits hidden.

#include <cstdint>
#include <string>

#include "app/app_root.h"

namespace lawha::shell {

void installExitPanel(AppRoot& root);

// The status line's progress text: whole kilobytes loaded and expected.
std::string progressText(std::uint64_t loaded, std::uint64_t expected);

}  // namespace lawha::shell

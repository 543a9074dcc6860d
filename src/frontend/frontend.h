// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The app in a window on the real services: 30 ticks a second, drawn when it changed.

#include <iosfwd>

#include "driver/driver.h"

namespace lawha::frontend {

// Runs until the window closes or the app exits. Returns the exit status: 0, 1 when there
// is no window to open, 3 when the content and the code disagree.
int runWindow(const DriverOptions& opts, std::ostream& err);

}  // namespace lawha::frontend

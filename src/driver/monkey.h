// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monkey: random taps, drags, keys, ticks and sound ends, as a child gives them, each
// written as a driver command and checked against the app's invariants. It stops at the
// first broken invariant and prints a driver script that shows it again in a fresh app.

#include <iosfwd>
#include <string>
#include <vector>

#include "driver/driver.h"

namespace lawha {

struct MonkeyResult {
  int status = 0;  // 0: every invariant held; 1: one broke; 3: the content and the code disagree
  long long events = 0;
  long long screens = 0;  // screens entered, over every run
  int runs = 0;           // app runs: the exit panel's yes button ends one and the monkey starts the next
  std::string violation;  // empty when none
  std::vector<std::string> script;  // the printed replay script
  std::size_t scriptEvents = 0;      // the events it holds
};

// `opts.monkey` events drawn from `opts.seed`; the app itself runs on the same seed. Without a
// settings directory the stores live in a fresh temporary one, never in the user's own.
MonkeyResult runMonkey(const DriverOptions& opts, std::ostream& out, std::ostream& err);

}  // namespace lawha

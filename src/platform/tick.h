// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display tick, written once for every set of services: the window's and the headless ones.

#include <functional>
#include <vector>

#include "platform/downloads.h"
#include "platform/event_loop.h"
#include "platform/stage.h"

namespace lawha {

// What moves on with the ticks beside the stage.
struct TickSources {
  Clock& clock;
  EventLoop& loop;
  Downloader& downloads;
  // Services whose time can come up, asked once a tick in this order: sounds that ended,
  // then the adverts' timers.
  std::vector<std::function<void()>> due;
};

// Delivers what has arrived: finished downloads, then every queued event (input's too).
void settle(const TickSources& s);

// One display tick: time moves on 1/30 s, the stage ticks, what is due reports, and what
// arrived is delivered.
void runTick(Stage& stage, const TickSources& s);

}  // namespace lawha

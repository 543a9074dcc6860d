// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tick.h"

namespace lawha {

// Advances one tick in a fixed order: clock, stage, due services, then finished downloads before
// queued events.
void settle(const TickSources& s) {
  s.downloads.poll(0);
  s.loop.runPending();
}

void runTick(Stage& stage, const TickSources& s) {
  s.clock.advanceTick();
  stage.tick();
  for (const auto& step : s.due) step();
  settle(s);
}

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the runtime enters screens and runs a display tick on the real scene table.

#include <benchmark/benchmark.h>

#include "modules.h"
#include "platform/headless.h"
#include "platform/stage.h"

namespace {

void BM_EnterScreens(benchmark::State& state) {
  lawha::NullTrace trace;
  lawha::Stage stage(lawha::content::embedded(), trace);
  int k = 0;
  for (auto _ : state) {
    stage.gotoAndStop("Scene_MAin", 1 + (k++ % 105));
  }
}
BENCHMARK(BM_EnterScreens);

void BM_Tick(benchmark::State& state) {
  lawha::NullTrace trace;
  lawha::Stage stage(lawha::content::embedded(), trace);
  stage.gotoAndStop("Scene 25", 1);
  for (auto _ : state) stage.tick();
}
BENCHMARK(BM_Tick);

}  // namespace

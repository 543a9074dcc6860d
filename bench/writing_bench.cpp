// SPDX-License-Identifier: GPL-3.0-or-later
// One stroke segment on a writing board: a pointer move over `board` while a stroke is open,
// through the stage's pointer routing to the board's handler. It must stay well under a
// frame (99th percentile at most 1 ms) and flat in the number of strokes already drawn.
//
// Each iteration is timed on its own; the counters give the 99th percentile and the worst.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "content/content.h"
#include "modules.h"
#include "platform/headless.h"

namespace {

using lawha::EventType;

// The app on numeral 0 of the first numeral board, with `strokes` strokes of 20 points drawn.
struct Board {
  explicit Board(int strokes) : services(lawha::content::embedded(), trace), app(lawha::content::embedded(), services.services(), trace) {
    app.start();
    services.tick(app.stage());
    tap("a000");
    tap("bu1");
    tap("book");
    for (int s = 0; s < strokes; ++s) {
      double y = 20 + (s % 36) * 10;
      pointer(EventType::PointerDown, 20, y);
      for (int i = 1; i < 20; ++i) pointer(EventType::PointerMove, 20 + i * 25, y + (i % 2) * 5);
      pointer(EventType::PointerUp, 500, y);
    }
  }
  void tap(const char* path) { app.stage().tap(app.stage().find(path)); }
  void pointer(EventType t, double x, double y) { app.stage().pointer(t, x, y); }

  lawha::NullTrace trace;
  lawha::HeadlessServices services;
  lawha::App app;
};

void BM_StrokeSegment(benchmark::State& state) {
  Board b(static_cast<int>(state.range(0)));
  if (b.app.stage().currentScene() != "Scene_WNA") {
    state.SkipWithError("the writing board did not open");
    return;
  }
  std::vector<double> times;
  times.reserve(1 << 20);
  // A child's stroke has a few hundred points: the open stroke starts afresh now and then,
  // outside the timed part.
  constexpr int kSegmentsPerStroke = 300;
  int segment = 0;
  b.pointer(EventType::PointerDown, 100, 100);
  for (auto _ : state) {
    if (++segment == kSegmentsPerStroke) {
      segment = 0;
      b.pointer(EventType::PointerUp, 100, 100);
      b.pointer(EventType::PointerDown, 100, 100);
    }
    const double x = 100 + (segment % 40) * 10, y = 100 + (segment / 40) * 30;
    auto t0 = std::chrono::steady_clock::now();
    b.pointer(EventType::PointerMove, x, y);
    auto t1 = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    if (times.size() < times.capacity()) times.push_back(seconds);
  }
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  state.counters["p99_us"] = times[times.size() * 99 / 100] * 1e6;
  state.counters["max_us"] = times.back() * 1e6;
}
BENCHMARK(BM_StrokeSegment)->Arg(10)->Arg(1000)->Arg(10000)->UseManualTime();

}  // namespace

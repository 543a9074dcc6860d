// SPDX-License-Identifier: GPL-3.0-or-later
// One rub of the scratch card: a pointer move that draws the newest segment of the eraser
// stroke, rebuilds the cover under it and marks the cell under the finger. Strokes of 10 and of
// 1,000 segments since the card was set up; the cost must not grow with the length. Besides
// the mean, the p50, p99 and slowest move go out as counters in milliseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "modules.h"
#include "platform/headless.h"

namespace {

using lawha::EventType;

// The whole app on headless services, on the card as a finished quiz opens it.
struct Card {
  Card() {
    app.start();
    services.tick(app.stage());
    open();
  }
  // A fresh card: a new cover and an empty eraser stroke.
  void open() {
    services.random.queue({0.5});  // picture 7, so that screen 1 is entered anew each time
    app.stage().gotoAndStop("Scene_photos", 1);
  }
  lawha::NullTrace trace;
  lawha::HeadlessServices services{lawha::content::embedded(), trace};
  lawha::App app{lawha::content::embedded(), services.services(), trace};
};

// A finger going to and fro over the card in rows, 13 units a move, as a child rubs.
struct Finger {
  double x = 60, y = 100, dx = 13, dy = 9;
  void step() {
    x += dx;
    if (x > 760 || x < 40) {
      dx = -dx;
      x += dx;
      y += dy;
      if (y > 460 || y < 80) dy = -dy;
    }
  }
};

double quantile(std::vector<double>& v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(std::ceil(q * static_cast<double>(v.size()))) - 1];
}

void BM_RubMove(benchmark::State& state) {
  const auto length = state.range(0);
  Card card;
  lawha::Stage& stage = card.app.stage();
  Finger f;
  std::vector<double> ms;
  ms.reserve(static_cast<std::size_t>(state.max_iterations));
  long long k = 0;
  stage.pointer(EventType::PointerDown, f.x, f.y);
  for (auto _ : state) {
    f.step();
    const auto t0 = std::chrono::steady_clock::now();
    stage.pointer(EventType::PointerMove, f.x, f.y);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    if (++k == length) {
      // The stroke ends (a reveal may follow) and a new card starts the next one.
      state.PauseTiming();
      stage.pointer(EventType::PointerUp, f.x, f.y);
      card.open();
      stage.pointer(EventType::PointerDown, f.x, f.y);
      k = 0;
      state.ResumeTiming();
    }
  }
  state.counters["p50_ms"] = quantile(ms, 0.50);
  state.counters["p99_ms"] = quantile(ms, 0.99);
  state.counters["max_ms"] = ms.back();
}
BENCHMARK(BM_RubMove)->Arg(10)->Arg(1000)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// What one tick costs on the busiest screens: the app's update and a full redraw of the stage,
// p50 and p99 of 1,000 frames, at the stage's own size and at a large tablet's; and beside them
// the frames of small changes, drawn only where they damage the frame (a button tap, a rub
// move, a stroke segment, a tick of a playing clip), at the tablet's size. A finger stroke's
// segment (a rub of the scratch card, a stroke of a writing board) is timed the same way, at
// strokes of 10 and of 1,000 segments. The floor every tablet-sized frame is held against is a
// copy of one such frame (memcpy), timed beside each figure. The figures go out as user counters in
// milliseconds (p50_ms, p99_ms), which scripts/bench reads and holds to their budgets. A frame
// is timed in the CPU time of its thread: on a shared machine the time others take from it is
// not its cost.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules.h"
#include "driver/driver.h"
#include "platform/headless.h"
#include "platform/trace.h"
#include "render/renderer.h"

namespace {

using lawha::DriverSession;

// A screen as the bench reaches it from a fresh start: driver commands, then what the app
// does that no command can (a move straight to a screen), or nothing.
struct Reach {
  std::vector<std::string> commands;
  std::function<void(DriverSession&)> then;
};

// The busiest screens there are, one entry each. `eachFrame`, when set, is what a finger does before each tick
// (on the stage itself, as for strokes below).
struct BusyScreen {
  const char* id;
  Reach reach;
  std::function<void(DriverSession&, int frame)> eachFrame;
};

// Where a finger rubbing the scratch card is at its Kth move: to and fro along rows, 13 units
// a move, as a child rubs. It keeps to 42 of the card's cells, short of the 80 that reveal the
// picture, so every figure is one of rubbing.
lawha::Point rubPoint(int k) {
  constexpr int kPerRow = 54;  // x from 60 to 749: columns 1 to 14
  const int row = k / kPerRow, i = k % kPerRow;
  return {60.0 + 13 * (row % 2 == 0 ? i : kPerRow - 1 - i), 100.0 + 9 * (row % 16)};  // y 100 to 235: rows 2 to 4
}

void finger(DriverSession& s, lawha::EventType type, int k) {
  const lawha::Point p = rubPoint(k);
  s.app().stage().pointer(type, p.x, p.y);
}

// The scratch card as a finished quiz opens it, after the numbers lesson.
const Reach kScratchCard{{"tick", "tap a000", "tap bu1", "goto Scene_photos 1"}, {}};

const std::vector<BusyScreen>& busyScreens() {
  static const std::vector<BusyScreen> screens = {
      {"main-menu", {{"tick", "tap a000"}, {}}, {}},
      {"numbers-20-items",
       {{"tick", "tap a000", "tap bu1"}, [](DriverSession& s) { s.app().stage().gotoAndStop("Scene_1", 20); }},
       {}},
      // The opening surah has the most gifts: seven, all shown at once in the book view.
      {"surah-book-view", {{"tick", "tap a000", "tap QuranButton", "tap زرالفاتحة_1182", "tap B_Book"}, {}}, {}},
      // A quiz question: the asked letter, three answer pictures and the star meter.
      {"quiz-question", {{"tick", "tap a000", "tap buTra2"}, {}}, {}},
      // The finger down on the card and rubbing: every frame a move, the cover drawn through its mask.
      {"scratch-card-rub",
       {kScratchCard.commands, [](DriverSession& s) { finger(s, lawha::EventType::PointerDown, 0); }},
       [](DriverSession& s, int frame) { finger(s, lawha::EventType::PointerMove, frame + 1); }},
      // Numeral 0 with 200 strokes of 20 segments each, every one left on the board.
      {"writing-200-strokes",
       {{"tick", "tap a000", "tap bu1", "tap book"},
        [](DriverSession& s) {
          auto& st = s.app().stage();
          for (int i = 0; i < 200; ++i) {
            const double x = 30 + (i / 40) * 110, y = 20 + (i % 40) * 9.5;
            st.pointer(lawha::EventType::PointerDown, x, y);
            for (int k = 1; k <= 20; ++k) st.pointer(lawha::EventType::PointerMove, x + k * 4, y + (k % 2) * 6);
            st.pointer(lawha::EventType::PointerUp, x + 80, y);
          }
        }},
       {}},
  };
  return screens;
}

// Small changes, each frame drawn where it damaged the one before: the frame cost of
// everything that is not a change of screen.
const std::vector<BusyScreen>& damagedFrames() {
  static const std::vector<BusyScreen> frames = {
      // The numbers lesson's style buttons, tapped in turn: two buttons and the picture change.
      {"button-tap",
       {{"tick", "tap a000", "tap bu1"}, {}},
       [](DriverSession& s, int frame) {
         auto& st = s.app().stage();
         st.tap(st.find(frame % 2 ? "style_Animal" : "style_Plant"));
       }},
      {"rub-move",
       {kScratchCard.commands, [](DriverSession& s) { finger(s, lawha::EventType::PointerDown, 0); }},
       [](DriverSession& s, int frame) { finger(s, lawha::EventType::PointerMove, frame + 1); }},
      {"stroke-segment",
       {{"tick", "tap a000", "tap bu1", "tap book"},
        [](DriverSession& s) { s.app().stage().pointer(lawha::EventType::PointerDown, 60, 40); }},
       [](DriverSession& s, int k) {
         const int row = k / 40 % 12, col = k % 40;
         s.app().stage().pointer(lawha::EventType::PointerMove, 60 + (row % 2 ? 39 - col : col) * 12, 40 + row * 28);
       }},
      // The main menu's giraffe plays on: one state a tick.
      {"clip-tick", {{"tick", "tap a000"}, {}}, {}},
  };
  return frames;
}

// Screens a finger strokes across, each segment a pointer move: `start` puts
// the finger down, `segment` moves it by one segment (the Kth of the stroke), `end` lifts it.
// They act on the stage itself (`app().stage().pointer(...)`): a driver command would check
// the app's invariants, reading the settings on disk, inside the timed segment.
struct StrokeScreen {
  const char* id;
  Reach reach;
  std::function<void(DriverSession&)> start;
  std::function<void(DriverSession&, int k)> segment;
  std::function<void(DriverSession&)> end;
};

const std::vector<StrokeScreen>& strokeScreens() {
  static const std::vector<StrokeScreen> screens = {
      // Each stroke on a card set up afresh, so that the eraser stroke is as long as this one.
      {"scratch-card", kScratchCard,
       [](DriverSession& s) {
         lawha::Stage& st = s.app().stage();
         st.gotoAndStop("Scene_MAin", 1);
         st.gotoAndStop("Scene_photos", 1);
         finger(s, lawha::EventType::PointerDown, 0);
       },
       [](DriverSession& s, int k) { finger(s, lawha::EventType::PointerMove, k + 1); },
       [](DriverSession& s) { s.app().stage().pointer(lawha::EventType::PointerUp, 400, 300); }},
      // A stroke on numeral 0 that winds over the board, 40 segments to a row.
      {"writing-board",
       {{"tick", "tap a000", "tap bu1", "tap book"}, {}},
       [](DriverSession& s) { s.app().stage().pointer(lawha::EventType::PointerDown, 60, 40); },
       [](DriverSession& s, int k) {
         const int row = k / 40 % 12, col = k % 40;
         s.app().stage().pointer(lawha::EventType::PointerMove, 60 + (row % 2 ? 39 - col : col) * 12, 40 + row * 28);
       },
       [](DriverSession& s) { s.app().stage().pointer(lawha::EventType::PointerUp, 60, 40); }},
  };
  return screens;
}

struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{800, 480}, {1920, 1152}};
constexpr int kFrames = 1000;

// Keeps what the driver could not do: a screen the bench cannot reach is no figure.
class FailureTrace : public lawha::Trace {
 public:
  std::vector<std::string> failures;

 protected:
  void emit(std::string_view text) override {
    if (text.starts_with("! ") || text.starts_with("violation ") || text.starts_with("fault "))
      failures.emplace_back(text);
  }
};

// One app on headless services in a settings folder of its own, off the network.
class Bench {
 public:
  explicit Bench(const Reach& reach) {
    lawha::DriverOptions opts;
    opts.headless = true;
    opts.offline = true;
    opts.settingsDir = dir_.string();
    session_ = lawha::makeSession(opts, trace_);
    session_->start();
    for (const auto& c : reach.commands) session_->command(c);
    if (reach.then) reach.then(*session_);
    session_->services().settle();
  }
  ~Bench() {
    session_.reset();
    std::filesystem::remove_all(dir_);
  }
  DriverSession& session() { return *session_; }
  // Why the screen was not reached, or nothing.
  std::string failure() const { return trace_.failures.empty() ? "" : trace_.failures.front(); }
  void tick() { session_->services().tick(session_->app().stage()); }

 private:
  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("lawha_bench_" + std::to_string(::getpid()));
  FailureTrace trace_;
  std::unique_ptr<DriverSession> session_;
};

// Milliseconds of CPU time this thread has used.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void report(benchmark::State& state, std::vector<double> samples, const std::string& prefix = "") {
  std::sort(samples.begin(), samples.end());
  auto at = [&](double q) { return samples[static_cast<std::size_t>(std::ceil(q * samples.size())) - 1]; };
  state.counters[prefix + "p50_ms"] = at(0.50);
  state.counters[prefix + "p99_ms"] = at(0.99);
  state.counters[prefix + "max_ms"] = samples.back();
}

// The floor: one tablet-sized frame copied, as the least any frame of that size can cost.
// N copies, each timed.
std::vector<double> copies(int n) {
  const std::size_t bytes = static_cast<std::size_t>(kSizes[1].width) * kSizes[1].height * 4;
  std::vector<unsigned char> from(bytes, 1), to(bytes, 0);
  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    from[static_cast<std::size_t>(i) % bytes] = static_cast<unsigned char>(i);
    const double t0 = cpuMs();
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    samples.push_back(cpuMs() - t0);
  }
  return samples;
}

// The floor as it stood while a figure was taken: a memcpy's speed here drifts by more than
// twice over one run of the bench (other work on the machine, its caches), so each tablet-sized
// figure is held against copies timed just before and just after its own frames (floor_p50_ms,
// floor_p99_ms).
class FloorBeside {
 public:
  FloorBeside() : samples_(copies(kBeside)) {}
  void report(benchmark::State& state) {
    auto after = copies(kBeside);
    samples_.insert(samples_.end(), after.begin(), after.end());
    ::report(state, std::move(samples_), "floor_");
  }

 private:
  static constexpr int kBeside = 200;
  std::vector<double> samples_;
};

// WHOLE: every frame drawn in full, as on a new screen; else only where it changed.
void frameCost(benchmark::State& state, const BusyScreen& screen, Size size, bool whole) {
  for (auto _ : state) {
    Bench bench(screen.reach);
    if (!bench.failure().empty()) return state.SkipWithError(("not reached: " + bench.failure()).c_str());
    lawha::render::Renderer renderer;
    renderer.render(bench.session().app().stage().root(), size.width, size.height);  // fonts loaded, caches warm
    std::optional<FloorBeside> floor;
    if (size.width == kSizes[1].width) floor.emplace();
    std::vector<double> samples;
    samples.reserve(kFrames);
    for (int i = 0; i < kFrames; ++i) {
      // A damaged frame is timed from the change on: the tick and the frame it damaged. What
      // made the change (a handler writing its store, a rub's pixel work) is the input's cost,
      // which the strokes below time.
      if (!whole && screen.eachFrame) screen.eachFrame(bench.session(), i);
      const double t0 = cpuMs();
      if (whole && screen.eachFrame) screen.eachFrame(bench.session(), i);
      bench.tick();
      if (whole) renderer.invalidate();
      renderer.render(bench.session().app().stage().root(), size.width, size.height);
      samples.push_back(cpuMs() - t0);
    }
    if (floor) floor->report(state);
    report(state, std::move(samples));
  }
}

// Segments of strokes LENGTH long until 1,000 are timed; each is the move, the tick it
// belongs to and the frame it changes.
void strokeCost(benchmark::State& state, const StrokeScreen& screen, int length) {
  for (auto _ : state) {
    Bench bench(screen.reach);
    if (!bench.failure().empty()) return state.SkipWithError(("not reached: " + bench.failure()).c_str());
    lawha::render::Renderer renderer;
    auto& root = bench.session().app().stage().root();
    renderer.render(root);
    std::vector<double> samples;
    samples.reserve(kFrames);
    while (static_cast<int>(samples.size()) < kFrames) {
      // The card opened afresh, the finger put down: their frame is the screen's, not the
      // stroke's, and is drawn before the segments are timed.
      screen.start(bench.session());
      bench.tick();
      renderer.render(root);
      for (int k = 0; k < length && static_cast<int>(samples.size()) < kFrames; ++k) {
        const double t0 = cpuMs();
        screen.segment(bench.session(), k);
        bench.tick();
        renderer.render(root);
        samples.push_back(cpuMs() - t0);
      }
      if (screen.end) screen.end(bench.session());
    }
    report(state, std::move(samples));
  }
}

// The floor alone, over as many copies as a figure has frames.
void frameCopy(benchmark::State& state) {
  for (auto _ : state) report(state, copies(kFrames));
}

std::string sizeName(Size size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

const bool kRegistered = [] {
  constexpr Size kTablet = kSizes[1];
  benchmark::RegisterBenchmark(("floor/memcpy/" + sizeName(kTablet)).c_str(),
                               [](benchmark::State& st) { frameCopy(st); })
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  for (const auto& s : busyScreens())
    for (Size size : kSizes)
      benchmark::RegisterBenchmark(("frame/" + std::string(s.id) + "/" + sizeName(size)).c_str(),
                                   [&s, size](benchmark::State& st) { frameCost(st, s, size, true); })
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
  for (const auto& s : damagedFrames())
    benchmark::RegisterBenchmark(("damaged/" + std::string(s.id) + "/" + sizeName(kTablet)).c_str(),
                                 [&s, kTablet](benchmark::State& st) { frameCost(st, s, kTablet, false); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  for (const auto& s : strokeScreens())
    for (int length : {10, 1000})
      benchmark::RegisterBenchmark(("stroke/" + std::string(s.id) + "/" + std::to_string(length)).c_str(),
                                   [&s, length](benchmark::State& st) { strokeCost(st, s, length); })
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

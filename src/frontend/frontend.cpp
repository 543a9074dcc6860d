#include "frontend/frontend.h"

#include <SDL.h>

#include <cmath>
#include <iostream>
#include <stdexcept>

#include "app/app.h"
#include "content/content.h"
#include "frontend/desktop_services.h"
#include "frontend/mixer_sound.h"
#include "frontend/window.h"
#include "platform/headless_store.h"

namespace lawha::frontend {

namespace {

// The window keeps no trace; faults go to stderr.
class NoTrace : public Trace {
 public:
  void line(std::string_view) override {}
};

double seconds() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

}  // namespace

int runWindow(const DriverOptions& opts, std::ostream& err) {
  const content::Content& content = content::embedded();
  NoTrace trace;
  EventLoop loop;
  Clock clock;
  RandomSource random(opts.seed, opts.fractions);
  MixerSound sound(loop, content, opts.assets);
  // Settings in memory for now; the file-backed store under opts.settingsDir goes here.
  MemoryStorage storage(trace);
  SystemBrowser browser;
  StderrDebug debug;
  WindowHost host;

  Services services;
  services.sound = &sound;
  services.storage = &storage;
  services.browser = &browser;
  services.debug = &debug;
  services.host = &host;
  services.random = &random;
  services.loop = &loop;
  services.clock = &clock;

  App app(content, services, trace);
  if (auto errors = app.validate(); !errors.empty()) {
    for (const auto& e : errors) err << "lawha: content error: " << e << '\n';
    return 3;
  }
  Stage& stage = app.stage();
  stage.onFault = [&err](const std::string& what) { err << "lawha: fault: " << what << '\n'; };

  std::unique_ptr<Window> window;
  try {
    window = std::make_unique<Window>(WindowOptions{.fullscreen = opts.fullscreen});
  } catch (const std::runtime_error& e) {
    err << "lawha: " << e.what() << '\n';
    return 1;
  }
  if (!sound.open()) err << "lawha: no audio device (" << SDL_GetError() << "); sounds are silent\n";

  app.start();
  loop.runPending();
  const double period = 1.0 / Clock::kTicksPerSecond;
  double next = seconds() + period;
  while (!host.exited()) {
    const int waitMs = std::max(0, static_cast<int>(std::ceil((next - seconds()) * 1000)));
    if (!window->handleEvents(stage, waitMs)) break;
    loop.runPending();
    // A stall (a dragged window, a slow frame) is not made up all at once.
    if (seconds() - next > 0.25) next = seconds();
    while (seconds() >= next && !host.exited()) {
      clock.advanceTick();
      stage.tick();
      sound.update();
      loop.runPending();
      next += period;
    }
    window->present(stage.root());
  }
  return 0;
}

}  // namespace lawha::frontend

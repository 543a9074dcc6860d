// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/frontend.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <cmath>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <thread>

#include "modules.h"
#include "frontend/desktop.h"
#include "frontend/window.h"
#include "platform/tick.h"
#include "render/renderer.h"

namespace lawha::frontend {

namespace {

double seconds() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

// The driver's --settings-dir wins; otherwise SDL's per-user preference folder.
std::filesystem::path settingsDir(const DriverOptions& opts) {
  if (!opts.settingsDir.empty()) return opts.settingsDir;
  if (char* pref = SDL_GetPrefPath("Lawha", "lawha")) {
    std::filesystem::path dir(pref);
    SDL_free(pref);
    return dir;
  }
  return FileStorage::defaultDir();
}

// What SDL is started with for a window that takes no text: X's input method reads the whole
// compose table of the locale (dead keys, the compose key) when SDL opens it, most of SDL's
// start (9 of 14 ms here); the app has no text field, so it gets an empty one.
constexpr const char* kComposeTable = "XCOMPOSEFILE";
constexpr const char* kNoComposeTable = "/dev/null";

// How long the app is still and silent before the audio device closes: long enough that a
// child tapping on does not wait for it to open again at every tap.
constexpr double kSoundRestSeconds = 3;

}  // namespace

int runWindow(const DriverOptions& opts, std::ostream& err) {
  // SDL takes a while to open the window, and the app, its first tick and the fonts of its
  // first frame take about as long: they are made on a second thread meanwhile, which touches
  // nothing of SDL's and hands everything over when it ends. Fontconfig reads its settings
  // on a third, beside the app's making, before the first text needs them.
  std::optional<Desktop> desktop;
  std::optional<App> app;
  std::vector<std::string> errors;
  render::Renderer firstFrame;
  PangoFontMap* fonts = nullptr;
  // Until the window is open and the app made (no other thread runs when it is put back, and
  // what the app starts later, a browser, gets the table as it was).
  std::optional<EnvironmentOverride> noCompose(std::in_place, kComposeTable, kNoComposeTable);
  std::thread prepare([&, settings = settingsDir(opts)]() mutable {
    std::thread fontconfig([] { FcInit(); });
    desktop.emplace(opts, std::move(settings));
    app.emplace(desktop->content, desktop->services, desktop->trace);
    errors = app->validate();
    if (errors.empty()) {
      app->stage().onFault = [&err](const std::string& what) { err << "lawha: fault: " << what << '\n'; };
      app->start();
      settle(desktop->ticks);
      // The first tick plays on from the start-up screen into the start screen.
      runTick(app->stage(), desktop->ticks);
    }
    fontconfig.join();
    if (!errors.empty()) return;
    firstFrame.render(app->stage().root());
    // Pango keeps a font map per thread: the window's thread takes over this one, fonts loaded.
    fonts = PANGO_FONT_MAP(g_object_ref(pango_cairo_font_map_get_default()));
  });
  std::unique_ptr<Window> window;
  std::string noWindow;
  try {
    window = std::make_unique<Window>(WindowOptions{.fullscreen = opts.fullscreen});
  } catch (const std::runtime_error& e) {
    noWindow = e.what();
  }
  prepare.join();
  noCompose.reset();
  if (fonts) {
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(fonts));
    g_object_unref(fonts);
  }
  if (!errors.empty()) {
    for (const auto& e : errors) err << "lawha: content error: " << e << '\n';
    return 3;
  }
  if (!window) {
    err << "lawha: " << noWindow << '\n';
    return 1;
  }
  Desktop& d = *desktop;
  Stage& stage = app->stage();
  window->adopt(std::move(firstFrame));
  window->present(stage.root());
  if (opts.reportFirstFrame) {
    // The same clock as a parent's, so it can tell how long the start took.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::cout << "first-frame " << std::fixed << std::chrono::duration<double>(now).count() << std::endl;
  }
  // Sound is not needed for the first frame; its device can take long to open.
  if (!d.sound.open()) err << "lawha: no audio device (" << SDL_GetError() << "); sounds are silent\n";

  const double period = 1.0 / Clock::kTicksPerSecond;
  double next = seconds() + period;
  // Asleep: a tick has run since the last event and the next one could change nothing by
  // itself, so the loop waits for an event instead of ticking (any event wakes it, and a tick
  // then follows at once). A while into its sleep the audio device rests too.
  bool asleep = false;
  double restAt = 0;
  while (!d.host.exited()) {
    int waitMs = std::max(0, static_cast<int>(std::ceil((next - seconds()) * 1000)));
    if (asleep) waitMs = d.sound.deviceOpen() ? std::max(0, static_cast<int>(std::ceil((restAt - seconds()) * 1000))) : -1;
    bool woken = false;
    if (!window->handleEvents(stage, waitMs, &woken)) break;
    if (asleep && woken) {
      asleep = false;
      next = seconds();
    } else if (asleep && seconds() >= restAt) {
      d.sound.rest();
    }
    if (!d.loop.empty()) asleep = false;
    settle(d.ticks);
    // A stall (a dragged window, a slow frame) is not made up all at once.
    if (seconds() - next > 0.25) next = seconds();
    while (!asleep && seconds() >= next && !d.host.exited()) {
      runTick(stage, d.ticks);
      next += period;
      asleep = !d.busy(stage);
      restAt = seconds() + kSoundRestSeconds;
    }
    window->present(stage.root());
  }
  return 0;
}

}  // namespace lawha::frontend

// SPDX-License-Identifier: GPL-3.0-or-later
// The window and the headless driver run their ticks through one function: one script on
// the window's services and on the headless ones leads the app the same way.

#include <SDL.h>
#include <stdlib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/fixture.h"
#include "frontend/desktop.h"
#include "modules.h"
#include "platform/headless.h"
#include "platform/tick.h"

namespace lawha {
namespace {

const bool kDummyAudio = [] {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

std::filesystem::path freshDir() {
  static std::mt19937_64 rng{std::random_device{}()};
  auto dir = std::filesystem::temp_directory_path() / ("lawha-tick-" + std::to_string(rng()));
  std::filesystem::create_directories(dir);
  return dir;
}

// The adverts' timers, the banner's arrival, failed downloads and moves between scenes. No
// step waits on a sound's end: the window's sounds end by the wall clock without a device.
const char* const kScript[] = {
    "tick 1",   "tap a000",         "tick 1",   "print ReadyAdOk", "tick 20", "print _adView",
    "print _interstitial", "tap bu5", "tap BA_3", "print Animal", "key back", "tick 1",
    "print ReadyAdOk", "tick 16", "control griaffe_btn", "tick 30", "control adWait", "print current_Scene",
};

// What the app did under the script, one line a step or screen entered.
std::vector<std::string> run(App& app, const TickSources& ticks) {
  std::vector<std::string> seen;
  Stage& st = app.stage();
  st.onEnter = [&](const std::string& scene, int k) { seen.push_back("enter " + scene + "/" + std::to_string(k)); };
  app.start();
  settle(ticks);
  for (const char* line : kScript) {
    std::istringstream words(line);
    std::string cmd, arg;
    words >> cmd >> arg;
    if (cmd == "tick")
      for (int i = 0; i < std::stoi(arg); ++i) runTick(st, ticks);
    else if (cmd == "tap")
      st.tap(st.find(arg));
    else if (cmd == "key")
      st.key(Key::Back);
    else if (cmd == "print")
      seen.push_back(arg + "=" + app.root().fields.print(arg).value_or("?"));
    else if (cmd == "control")
      seen.push_back(arg + " state=" + std::to_string(st.control(arg).state()));
    settle(ticks);
  }
  st.onEnter = nullptr;
  return seen;
}

TEST(Tick, OneScriptOnTheWindowsServicesAndOnTheHeadlessOnesGoesTheSameWay) {
  auto headlessDir = freshDir(), desktopDir = freshDir();
  test::RecordingTrace trace;
  HeadlessServices hs(content::embedded(), trace);
  hs.useSettingsDir(headlessDir);
  App onHeadless(content::embedded(), hs.services(), trace);
  const auto headless = run(onHeadless, hs.ticks);

  DriverOptions opts;
  opts.offline = true;
  frontend::Desktop desktop(opts, desktopDir);
  App onDesktop(desktop.content, desktop.services, desktop.trace);
  const auto window = run(onDesktop, desktop.ticks);

  EXPECT_EQ(window, headless);
  EXPECT_NE(std::find(headless.begin(), headless.end(), "_adView=set"), headless.end())
      << "the banner arrived on the adverts' timer";
  std::filesystem::remove_all(headlessDir);
  std::filesystem::remove_all(desktopDir);
}

}  // namespace
}  // namespace lawha

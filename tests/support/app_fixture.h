// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole app on headless services with its stores in a fresh temporary directory.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "modules.h"
#include "content/content.h"
#include "platform/headless.h"
#include "../platform/fixture.h"

namespace lawha::test {

// Holds one running app for a test and gives it taps, keys and ticks, while the trace collects
// what the app and its services report. The order in the constructor matters: the directory is
// made, the services are pointed at it, the test's hook may put files there, and then the app is
// built and started. A random number in the directory's name keeps tests that run at the same time
// apart.
inline std::filesystem::path freshDir(const std::string& tag) {
  static std::mt19937_64 rng{std::random_device{}()};
  auto dir = std::filesystem::temp_directory_path() / ("lawha-" + tag + "-" + std::to_string(rng()));
  std::filesystem::create_directories(dir);
  return dir;
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct AppFixture {
  // `before` runs once the stores' directory exists and before the app starts.
  template <class Before>
  explicit AppFixture(Before before)
      : dir(freshDir("app")), services(content::embedded(), trace) {
    services.useSettingsDir(dir);
    before(*this);
    app = std::make_unique<App>(content::embedded(), services.services(), trace);
    app->stage().onEnter = [this](const std::string& s, int k) { trace.line("enter " + s + "/" + std::to_string(k)); };
    app->stage().onFault = [this](const std::string& f) { trace.line("fault " + f); };
    app->start();
    tick();  // the start-up screen plays on into the start screen
  }
  AppFixture() : AppFixture([](AppFixture&) {}) {}
  ~AppFixture() {
    // With an error code remove_all reports failure without throwing, and a destructor must not
    // throw.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) services.tick(app->stage());
  }
  void tap(const std::string& path) {
    app->stage().tap(app->stage().find(path));
    // Work the tap has posted to the loop runs here, before the test looks at the result.
    services.loop.runPending();
  }
  bool key(Key k) { return app->stage().key(k); }
  Stage& stage() { return app->stage(); }
  AppRoot& root() { return app->root(); }
  std::string field(const std::string& name) { return root().fields.print(name).value_or("no such field"); }
  std::string at() const { return app->stage().currentScene() + "/" + std::to_string(app->stage().currentScreen()); }
  bool traced(const std::string& line) const {
    for (const auto& l : trace.lines)
      if (l == line) return true;
    return false;
  }
  int count(const std::string& prefix) const {
    int n = 0;
    // rfind from position 0 matches at the very start alone, so this is a starts-with test.
    for (const auto& l : trace.lines) n += l.rfind(prefix, 0) == 0;
    return n;
  }

  // Members are built in this order and destroyed in reverse: trace must exist before the services
  // that are given it, and app goes first, while both are still there.
  std::filesystem::path dir;
  RecordingTrace trace;
  HeadlessServices services;
  std::unique_ptr<App> app;
};

}  // namespace lawha::test

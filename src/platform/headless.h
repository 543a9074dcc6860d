// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless set of services: deterministic, on virtual time, reporting to a trace.

#include <memory>

#include "platform/file_store.h"
#include "platform/headless_sound.h"
#include "platform/headless_store.h"
#include "platform/stage.h"
#include "platform/offline_downloader.h"
#include "platform/services.h"
#include "platform/sim_ads.h"
#include "platform/tick.h"
#include "platform/trace.h"

namespace lawha {

class TraceBrowser : public Browser {
 public:
  explicit TraceBrowser(Trace& t) : trace_(t) {}
  void open(const std::string& url, const std::string&) override { trace_.line("browser open " + url); }

 private:
  Trace& trace_;
};

class TraceDebug : public DebugOutput {
 public:
  explicit TraceDebug(Trace& t) : trace_(t) {}
  void write(std::string_view text) override { trace_.line("debug " + std::string(text)); }

 private:
  Trace& trace_;
};

class TraceHost : public AppHost {
 public:
  explicit TraceHost(Trace& t) : trace_(t) {}
  void command(const std::string& cmd) override { trace_.line(cmd); }
  void exit() override { exited_ = true; }
  bool exited() const override { return exited_; }

 private:
  Trace& trace_;
  bool exited_ = false;
};

struct HeadlessServices {
  HeadlessServices(const content::Content& content, Trace& trace, std::uint64_t seed = 1);
  HeadlessServices(const HeadlessServices&) = delete;
  HeadlessServices& operator=(const HeadlessServices&) = delete;

  Trace& trace;
  EventLoop loop;
  Clock clock;
  RandomSource random;
  HeadlessSound sound;
  MemoryStorage storage;
  TraceBrowser browser;
  TraceDebug debug;
  TraceHost host;
  SimAdvertPackage ads;  // call ads.update() after each tick, as with sound
  std::unique_ptr<FileStorage> files;  // when set, stores live in files instead of memory
  OfflineDownloader offline;            // every download fails at once, unless a network is used
  std::unique_ptr<Downloader> network;
  TracedDownloader downloads;
  std::string promoHost;
  TickSources ticks;  // the clock, the loop, the downloads; then the sounds and the adverts

  // Keeps the stores as files in `dir`, tracing every value written back.
  void useSettingsDir(const std::filesystem::path& dir);
  // Downloads go through `net` (still traced) instead of failing at once.
  void useNetwork(std::unique_ptr<Downloader> net);
  Services services();

  // Delivers what has arrived: finished downloads, then every queued event.
  void settle() { lawha::settle(ticks); }
  // One display tick of the app on these services, as the window runs it (`runTick`).
  void tick(Stage& stage) { runTick(stage, ticks); }
};

}  // namespace lawha

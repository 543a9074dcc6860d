// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything the app runs on in the window, but the window: the real services, and the tick
// sources they move on by.

#include <filesystem>
#include <memory>

#include "content/content.h"
#include "driver/driver.h"
#include "frontend/desktop_services.h"
#include "frontend/mixer_sound.h"
#include "platform/file_store.h"
#include "platform/services.h"
#include "platform/sim_ads.h"
#include "platform/tick.h"
#include "platform/trace.h"

namespace lawha::frontend {

struct Desktop {
  Desktop(const DriverOptions& opts, std::filesystem::path settings);
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Whether anything will happen without an event: the stage plays or animates, a sound
  // plays, a download runs, an advert or a queued event is due.
  bool busy(const Stage& stage) const {
    return stage.needsTick() || sound.playingCount() > 0 || downloads->busy() || ads.pending() || !loop.empty();
  }

  const content::Content& content;
  NullTrace trace;  // the window keeps no trace; faults go to stderr
  EventLoop loop;
  Clock clock;
  RandomSource random;
  MixerSound sound;
  SystemBrowser browser;
  StderrDebug debug;  // a settings store that cannot be read or written is told always
  NullDebugOutput quiet;
  WindowHost host;
  FileStorage storage;
  std::unique_ptr<Downloader> downloads;
  SimAdvertPackage ads;
  Services services;
  TickSources ticks;  // the clock, the loop, the downloads; then the sounds and the adverts
};

}  // namespace lawha::frontend

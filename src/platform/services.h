// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every platform service the app reaches, bundled. Headless implementations sit beside the
// interfaces; the window front end brings real ones. Whatever is not given gets a null
// implementation (`NullServices::complete`), so the app never meets a missing service.

#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/app_host.h"
#include "platform/browser.h"
#include "platform/debug_output.h"
#include "platform/downloads.h"
#include "platform/event_loop.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/store.h"

namespace lawha {

struct Services {
  SoundService* sound = nullptr;
  Storage* storage = nullptr;
  Browser* browser = nullptr;
  DebugOutput* debug = nullptr;
  AppHost* host = nullptr;
  Downloader* downloads = nullptr;
  AdvertPackage* ads = nullptr;
  RandomSource* random = nullptr;
  EventLoop* loop = nullptr;
  Clock* clock = nullptr;
  std::string promoHost;  // where the exit panel's promotions come from; empty: the build setting
};

// The stand-ins for services not given; they live as long as the app that uses them.
struct NullServices {
  NullSound sound;
  NullStorage storage;
  NullBrowser browser;
  NullDebugOutput debug;
  NullAppHost host;
  NullDownloader downloads;
  NullAdvertPackage ads;
  RandomSource random;
  EventLoop loop;
  Clock clock;

  // `given` with every missing service replaced by its stand-in.
  Services complete(Services given);
};

}  // namespace lawha

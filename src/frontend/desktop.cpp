// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/desktop.h"

#include <cstdlib>
#include <string_view>

#include "modules.h"
#include "platform/curl_downloader.h"
#include "platform/offline_downloader.h"

namespace lawha::frontend {

namespace {

// The app's debug lines are for developers: the terminal stays quiet unless asked.
bool verbose(const DriverOptions& opts) {
  const char* v = std::getenv(kVerboseVariable);
  // An empty value or exactly "0" counts as unset; anything else, "false" included, turns the
  // lines on.
  return opts.verbose || (v && *v && std::string_view(v) != "0");
}

}  // namespace

// Members are made in the header's order, not this list's, so what sound, storage and ticks take
// here must stay declared before them. An advert mode that does not parse falls back to Ok.
Desktop::Desktop(const DriverOptions& opts, std::filesystem::path settings)
    : content(content::embedded()),
      random(opts.seed, opts.fractions),
      sound(loop, content, SoundPlaces::standard(opts.assets)),
      storage(std::move(settings), &debug),
      downloads(opts.offline ? std::unique_ptr<Downloader>(std::make_unique<OfflineDownloader>(loop))
                             : std::make_unique<CurlDownloader>(loop)),
      ads(loop, clock, trace, parseSimAdMode(opts.ads).value_or(SimAdMode::Ok)),
      ticks{clock, loop, *downloads, {[this] { sound.update(); }, [this] { ads.update(); }}} {
  // Sound and storage get the stderr output directly, so their messages are told even when the
  // app's own lines go to quiet.
  sound.debug = &debug;
  services.sound = &sound;
  services.storage = &storage;
  services.browser = &browser;
  services.debug = verbose(opts) ? static_cast<DebugOutput*>(&debug) : &quiet;
  services.host = &host;
  services.random = &random;
  services.loop = &loop;
  services.clock = &clock;
  services.downloads = downloads.get();
  services.ads = &ads;
  services.promoHost = opts.promoHost;
}

}  // namespace lawha::frontend

#include "frontend/desktop.h"

#include "modules.h"
#include "platform/curl_downloader.h"
#include "platform/offline_downloader.h"

namespace lawha::frontend {

Desktop::Desktop(const DriverOptions& opts, std::filesystem::path settings)
    : content(content::embedded()),
      random(opts.seed, opts.fractions),
      sound(loop, content, opts.assets),
      storage(std::move(settings), &debug),
      downloads(opts.offline ? std::unique_ptr<Downloader>(std::make_unique<OfflineDownloader>(loop))
                             : std::make_unique<CurlDownloader>(loop)),
      ads(loop, clock, trace, parseSimAdMode(opts.ads).value_or(SimAdMode::Ok)),
      ticks{clock, loop, *downloads, {[this] { sound.update(); }, [this] { ads.update(); }}} {
  services.sound = &sound;
  services.storage = &storage;
  services.browser = &browser;
  services.debug = &debug;
  services.host = &host;
  services.random = &random;
  services.loop = &loop;
  services.clock = &clock;
  services.downloads = downloads.get();
  services.ads = &ads;
  services.promoHost = opts.promoHost;
}

}  // namespace lawha::frontend

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless.h"

namespace lawha {

HeadlessServices::HeadlessServices(const content::Content& content, Trace& t, std::uint64_t seed)
    : trace(t),
      random(seed),
      sound(loop, clock, content, t),
      storage(t),
      browser(t),
      debug(t),
      host(t),
      ads(loop, clock, t),
      offline(loop),
      downloads(offline, t) {}

void HeadlessServices::useNetwork(std::unique_ptr<Downloader> net) {
  network = std::move(net);
  downloads.setInner(network ? *network : static_cast<Downloader&>(offline));
}

void HeadlessServices::useSettingsDir(const std::filesystem::path& dir) {
  files = std::make_unique<FileStorage>(dir, &debug);
  files->onWrite = [this](const std::string& store, const std::string& key, const std::string& value) {
    trace.line("store write " + store + " " + key + "=" + value);
  };
}

void HeadlessServices::settle() {
  downloads.poll(0);
  loop.runPending();
}

void HeadlessServices::tick(Stage& stage) {
  clock.advanceTick();
  stage.tick();
  sound.update();
  ads.update();
  settle();
}

Services HeadlessServices::services() {
  Services s;
  s.sound = &sound;
  s.storage = files ? static_cast<Storage*>(files.get()) : &storage;
  s.browser = &browser;
  s.debug = &debug;
  s.host = &host;
  s.ads = &ads;
  s.random = &random;
  s.loop = &loop;
  s.clock = &clock;
  s.downloads = &downloads;
  s.promoHost = promoHost;
  return s;
}

}  // namespace lawha

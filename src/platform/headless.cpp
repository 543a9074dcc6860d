// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless.h"

namespace lawha {

// Wires one set of services around a shared loop, clock and trace, which are declared, and so
// built, before the services that refer to them. Downloads begin on the offline downloader until
// useNetwork puts another behind the same traced front. services() chooses between memory and file
// storage when it is called, so useSettingsDir must come before it.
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
      downloads(offline, t),
      ticks{clock, loop, downloads, {[this] { sound.update(); }, [this] { ads.update(); }}} {}

void HeadlessServices::useNetwork(std::unique_ptr<Downloader> net) {
  network = std::move(net);
  // A null `net` puts the offline downloader back.
  downloads.setInner(network ? *network : static_cast<Downloader&>(offline));
}

void HeadlessServices::useSettingsDir(const std::filesystem::path& dir) {
  files = std::make_unique<FileStorage>(dir, &debug);
  files->onWrite = [this](const std::string& store, const std::string& key, const std::string& value) {
    // The same line form as MemoryStorage writes, so traces read alike with either storage.
    trace.line("store write " + store + " " + key + "=" + value);
  };
}

// The pointers lead to members of this object, which must outlive whatever uses them.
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

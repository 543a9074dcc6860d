#include "platform/headless.h"

namespace lawha {

HeadlessServices::HeadlessServices(const content::Content& content, Trace& t, std::uint64_t seed)
    : trace(t),
      random(seed),
      sound(loop, clock, content, t),
      storage(t),
      browser(t),
      debug(t),
      host(t) {}

Services HeadlessServices::services() {
  Services s;
  s.sound = &sound;
  s.storage = &storage;
  s.browser = &browser;
  s.debug = &debug;
  s.host = &host;
  s.random = &random;
  s.loop = &loop;
  s.clock = &clock;
  return s;
}

}  // namespace lawha

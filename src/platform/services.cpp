// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/services.h"

namespace lawha {

// Each null pointer is aimed at this object's own member, so the result must not outlive this
// object; promoHost passes through as given.
Services NullServices::complete(Services s) {
  if (!s.sound) s.sound = &sound;
  if (!s.storage) s.storage = &storage;
  if (!s.browser) s.browser = &browser;
  if (!s.debug) s.debug = &debug;
  if (!s.host) s.host = &host;
  if (!s.downloads) s.downloads = &downloads;
  if (!s.ads) s.ads = &ads;
  if (!s.random) s.random = &random;
  if (!s.loop) s.loop = &loop;
  if (!s.clock) s.clock = &clock;
  return s;
}

}  // namespace lawha

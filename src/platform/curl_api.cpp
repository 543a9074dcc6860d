// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/curl_api.h"

#include "platform/lazy_library.h"

namespace lawha::curl {

// Fills one function table on the first call and returns that same table afterwards; a single
// missing symbol clears `ok`, and curl_global_init is then not called.
const Api& api() {
  static const Api loaded = [] {
    static LazyLibrary lib("libcurl.so.4");
    Api a;
    a.ok = true;
#define LAWHA_CURL_LOAD(f)                                          \
  a.f = reinterpret_cast<decltype(&::f)>(lib.symbol(#f));           \
  a.ok = a.ok && a.f != nullptr;
    LAWHA_CURL_FUNCTIONS(LAWHA_CURL_LOAD)
#undef LAWHA_CURL_LOAD
    if (a.ok) a.curl_global_init(CURL_GLOBAL_DEFAULT);
    return a;
  }();
  return loaded;
}

}  // namespace lawha::curl

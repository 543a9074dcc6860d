// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libcurl's functions, from the library opened on first use (platform/lazy_library.h).

// The typecheck macros would wrap the calls below, which go through pointers.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace lawha::curl {

#define LAWHA_CURL_FUNCTIONS(X)                                                                          \
  X(curl_global_init) X(curl_easy_init) X(curl_easy_cleanup) X(curl_easy_setopt) X(curl_easy_getinfo)    \
  X(curl_easy_strerror) X(curl_free) X(curl_multi_init) X(curl_multi_cleanup) X(curl_multi_add_handle)   \
  X(curl_multi_remove_handle) X(curl_multi_perform) X(curl_multi_poll) X(curl_multi_wakeup)              \
  X(curl_multi_info_read) X(curl_url) X(curl_url_cleanup) X(curl_url_get) X(curl_url_set)                 \
  X(curl_slist_append) X(curl_slist_free_all)

struct Api {
#define LAWHA_CURL_POINTER(f) decltype(&::f) f = nullptr;
  LAWHA_CURL_FUNCTIONS(LAWHA_CURL_POINTER)
#undef LAWHA_CURL_POINTER
  bool ok = false;  // every function was found
};

// The functions, loaded on the first call; `ok` is false when libcurl cannot be opened.
const Api& api();

}  // namespace lawha::curl

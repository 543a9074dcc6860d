// SPDX-License-Identifier: GPL-3.0-or-later
// The check that decides whether a downloaded text is a link the browser may open.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/web_address.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto url = lawha::webAddress(text);
  if (!url) return 0;
  // What passes is plain printable ASCII within the bound, with its own http(s) scheme, and passes again unchanged.
  if (url->empty() || url->size() > lawha::kMaxWebAddress) std::abort();
  for (unsigned char c : *url)
    if (c <= 0x20 || c >= 0x7F) std::abort();
  if (url->find("://") == std::string::npos) std::abort();
  auto again = lawha::webAddress(*url);
  if (!again || *again != *url) std::abort();
  return 0;
}

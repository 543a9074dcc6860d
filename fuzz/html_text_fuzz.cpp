// SPDX-License-Identifier: GPL-3.0-or-later
// The HTML of a downloaded promotional text, read into formatted runs.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/html_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view html(reinterpret_cast<const char*>(data), size);
  auto runs = lawha::parseSimpleHtml(html);
  std::size_t total = 0;
  for (const auto& r : runs) {
    if (r.text.empty()) std::abort();  // a run always says something
    if (r.size && !(*r.size > 0 && *r.size <= 500)) std::abort();
    if (r.color && *r.color > 0xFFFFFF) std::abort();
    total += r.text.size();
  }
  if (lawha::plainText(runs).size() != total) std::abort();
  return 0;
}

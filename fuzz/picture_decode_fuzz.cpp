// Downloaded bytes decoded as a picture (PNG or JPEG).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr int kSide = 512;  // smaller than the app's bound, to keep each run quick
  auto p = lawha::decodePicture(std::string_view(reinterpret_cast<const char*>(data), size), kSide);
  if (!p.bitmap) {
    if (p.error.empty()) std::abort();
    return 0;
  }
  const auto& b = *p.bitmap;
  if (b.width <= 0 || b.height <= 0 || b.width > kSide || b.height > kSide) std::abort();
  if (b.argb.size() != static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height)) std::abort();
  for (std::uint32_t px : b.argb) {
    // Premultiplied: no channel above its alpha.
    std::uint32_t a = px >> 24;
    if (((px >> 16) & 0xFF) > a || ((px >> 8) & 0xFF) > a || (px & 0xFF) > a) std::abort();
  }
  return 0;
}

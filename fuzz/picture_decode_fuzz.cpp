// SPDX-License-Identifier: GPL-3.0-or-later
// Downloaded bytes decoded as a picture (PNG or JPEG).

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/picture_decoder.h"

namespace {

// Mutated PNG chunks would almost all fail their checksums before libpng reads them: give each
// chunk its right CRC, so the mutations reach the chunks' contents and the image data.
void fixPngChecksums(std::string& png) {
  if (png.size() < 8 || std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8) != 0) return;
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(png[i])); };
    const std::uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    if (length > png.size() - at - 12) return;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), static_cast<uInt>(length + 4));
    const std::size_t c = at + 8 + length;
    for (int i = 0; i < 4; ++i) png[c + i] = static_cast<char>(crc >> (24 - 8 * i));
    at = c + 4;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr int kSide = 512;  // smaller than the app's bound, to keep each run quick
  std::string bytes(reinterpret_cast<const char*>(data), size);
  fixPngChecksums(bytes);
  auto p = lawha::decodePicture(bytes, kSide);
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

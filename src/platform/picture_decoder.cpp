#include "platform/picture_decoder.h"

#include <png.h>
#include <turbojpeg.h>

#include <cstring>

namespace lawha {

namespace {

bool sizeOk(long long w, long long h, int maxSide) { return w > 0 && h > 0 && w <= maxSide && h <= maxSide; }

DecodedPicture fail(std::string why) { return {nullptr, std::move(why)}; }

DecodedPicture decodePng(std::string_view bytes, int maxSide) {
  // The simplified API keeps libpng's longjmp error handling to itself.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return fail("not a readable PNG");
  if (!sizeOk(image.width, image.height, maxSide)) {
    png_image_free(&image);
    return fail("picture too large");
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return fail("damaged PNG");
  }
  auto bmp = std::make_shared<Pixels>();
  bmp->width = static_cast<int>(image.width);
  bmp->height = static_cast<int>(image.height);
  bmp->argb.resize(static_cast<std::size_t>(bmp->width) * static_cast<std::size_t>(bmp->height));
  for (std::size_t i = 0; i < bmp->argb.size(); ++i) {
    const unsigned char* p = &rgba[i * 4];
    // The display keeps premultiplied pixels, as the renderer draws them.
    auto pre = [a = std::uint32_t{p[3]}](unsigned char c) { return (std::uint32_t{c} * a + 127) / 255; };
    bmp->argb[i] = std::uint32_t{p[3]} << 24 | pre(p[0]) << 16 | pre(p[1]) << 8 | pre(p[2]);
  }
  return {bmp, {}};
}

DecodedPicture decodeJpeg(std::string_view bytes, int maxSide) {
  tjhandle tj = tjInitDecompress();
  if (!tj) return fail("no JPEG decoder");
  auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  auto size = static_cast<unsigned long>(bytes.size());
  int w = 0, h = 0, subsamp = 0, colorspace = 0;
  DecodedPicture out;
  if (tjDecompressHeader3(tj, data, size, &w, &h, &subsamp, &colorspace) != 0) {
    out = fail("not a readable JPEG");
  } else if (!sizeOk(w, h, maxSide)) {
    out = fail("picture too large");
  } else {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    // Warnings (a truncated but usable stream) still give a picture; errors do not.
    if (tjDecompress2(tj, data, size, rgb.data(), w, 0, h, TJPF_RGB, TJFLAG_ACCURATEDCT) != 0 &&
        tjGetErrorCode(tj) == TJERR_FATAL) {
      out = fail("damaged JPEG");
    } else {
      auto bmp = std::make_shared<Pixels>();
      bmp->width = w;
      bmp->height = h;
      bmp->argb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
      for (std::size_t i = 0; i < bmp->argb.size(); ++i) {
        const unsigned char* p = &rgb[i * 3];
        bmp->argb[i] = 0xFF000000u | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
      }
      out = {bmp, {}};
    }
  }
  tjDestroy(tj);
  return out;
}

}  // namespace

DecodedPicture decodePicture(std::string_view bytes, int maxSide) {
  static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static const unsigned char kJpeg[] = {0xFF, 0xD8, 0xFF};
  if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0) return decodePng(bytes, maxSide);
  if (bytes.size() >= sizeof kJpeg && std::memcmp(bytes.data(), kJpeg, sizeof kJpeg) == 0)
    return decodeJpeg(bytes, maxSide);
  return fail("neither PNG nor JPEG");
}

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/picture_decoder.h"

#include <algorithm>
#include <png.h>
#include <turbojpeg.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace lawha {

namespace {

bool sizeOk(long long w, long long h, int maxSide) { return w > 0 && h > 0 && w <= maxSide && h <= maxSide; }

DecodedPicture fail(std::string why) { return {nullptr, std::move(why)}; }

// One PNG read through libpng's progressive reader, which inflates only what it is fed and
// stops at the first byte past the image's rows (a warning, which is an error here), so a
// small file whose data inflates to gigabytes costs no more than its declared size needs.
// Everything libpng's longjmp may skip lives here, outside the frame that calls setjmp.
struct PngRead {
  int maxSide = 0;
  const char* why = nullptr;
  png_uint_32 width = 0, height = 0;
  std::size_t rowBytes = 0;
  std::vector<unsigned char> rgba;
  std::vector<bool> rowSeen;
  png_uint_32 rowsSeen = 0;
  bool ended = false;
};

void pngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Data past the image's rows (or rows cut short) is an error; other warnings, about
// ancillary chunks, leave the picture as good as before.
void pngWarning(png_structp png, png_const_charp message) {
  std::string_view m(message ? message : "");
  if (m.find("IDAT") != m.npos || m.find("image data") != m.npos || m.find("compressed data") != m.npos)
    png_longjmp(png, 1);
}

void pngInfo(png_structp png, png_infop info) {
  auto* r = static_cast<PngRead*>(png_get_progressive_ptr(png));
  r->width = png_get_image_width(png, info);
  r->height = png_get_image_height(png, info);
  if (!sizeOk(r->width, r->height, r->maxSide)) {
    r->why = "picture too large";
    png_longjmp(png, 1);
  }
  // Whatever the file holds becomes 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  r->rowBytes = png_get_rowbytes(png, info);
  if (r->rowBytes != static_cast<std::size_t>(r->width) * 4) {
    r->why = "unsupported PNG";
    png_longjmp(png, 1);
  }
  r->rgba.assign(r->rowBytes * r->height, 0);
  r->rowSeen.assign(r->height, false);
}

void pngRow(png_structp png, png_bytep row, png_uint_32 n, int) {
  auto* r = static_cast<PngRead*>(png_get_progressive_ptr(png));
  if (!row || n >= r->height) return;
  png_progressive_combine_row(png, r->rgba.data() + n * r->rowBytes, row);
  if (!r->rowSeen[n]) {
    r->rowSeen[n] = true;
    ++r->rowsSeen;
  }
}

void pngEnd(png_structp png, png_infop) { static_cast<PngRead*>(png_get_progressive_ptr(png))->ended = true; }

// Feeds the bytes in slices; false (with r.why perhaps set) when libpng gave up on them.
bool feedPng(png_structp png, png_infop info, std::string_view bytes, PngRead& r) {
  if (setjmp(png_jmpbuf(png))) return false;
  constexpr std::size_t kSlice = 16 * 1024;
  for (std::size_t off = 0; off < bytes.size() && !r.ended; off += kSlice) {
    std::size_t n = std::min(kSlice, bytes.size() - off);
    png_process_data(png, info, reinterpret_cast<png_bytep>(const_cast<char*>(bytes.data() + off)), n);
  }
  return true;
}

DecodedPicture decodePng(std::string_view bytes, int maxSide) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
  if (!png) return fail("no PNG decoder");
  png_infop info = png_create_info_struct(png);
  PngRead r;
  r.maxSide = maxSide;
  bool fed = false;
  if (info) {
    // A picture needs none of the text, profile or unknown chunks, which could inflate too.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    static const png_byte kSkipped[] = {'i', 'C', 'C', 'P', 0, 'z', 'T', 'X', 't', 0, 'i', 'T', 'X', 't', 0,
                                        't', 'E', 'X', 't', 0};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, 4);
    png_set_chunk_malloc_max(png, 1 << 20);
    png_set_benign_errors(png, 0);
    png_set_progressive_read_fn(png, &r, pngInfo, pngRow, pngEnd);
    fed = feedPng(png, info, bytes, r);
  }
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (r.why) return fail(r.why);
  if (!fed || !r.ended || r.height == 0 || r.rowsSeen != r.height) return fail("damaged PNG");
  auto bmp = std::make_shared<Pixels>();
  bmp->width = static_cast<int>(r.width);
  bmp->height = static_cast<int>(r.height);
  bmp->argb.resize(static_cast<std::size_t>(bmp->width) * static_cast<std::size_t>(bmp->height));
  for (std::size_t i = 0; i < bmp->argb.size(); ++i) {
    const unsigned char* p = &r.rgba[i * 4];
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
    // A picture from outside that makes the decoder warn (a damaged or truncated stream, a
    // scan that repeats) is undecodable, and a progressive one gets a bounded number of scans.
    if (tjDecompress2(tj, data, size, rgb.data(), w, 0, h, TJPF_RGB,
                      TJFLAG_ACCURATEDCT | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0) {
      out = fail("undecodable JPEG");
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

std::shared_ptr<Pixels> shrinkPicture(const std::shared_ptr<Pixels>& px, int width, int height) {
  if (!px || width <= 0 || height <= 0 || (width >= px->width && height >= px->height)) return px;
  const int sw = px->width, sh = px->height;
  if (sw <= 0 || sh <= 0 || px->argb.size() < static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh)) return px;
  const int tw = std::min(width, sw), th = std::min(height, sh);
  auto out = std::make_shared<Pixels>();
  out->width = tw;
  out->height = th;
  out->argb.resize(static_cast<std::size_t>(tw) * static_cast<std::size_t>(th));
  // Each pixel is the mean of the source pixels it covers (premultiplied, so edges stay clean).
  for (int y = 0; y < th; ++y) {
    const int y0 = static_cast<int>(static_cast<long long>(y) * sh / th);
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * sh / th));
    for (int x = 0; x < tw; ++x) {
      const int x0 = static_cast<int>(static_cast<long long>(x) * sw / tw);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * sw / tw));
      std::uint64_t sum[4] = {};
      for (int yy = y0; yy < y1; ++yy) {
        const std::uint32_t* row = &px->argb[static_cast<std::size_t>(yy) * static_cast<std::size_t>(sw)];
        for (int xx = x0; xx < x1; ++xx)
          for (int c = 0; c < 4; ++c) sum[c] += (row[xx] >> (8 * c)) & 0xFF;
      }
      const std::uint64_t n = static_cast<std::uint64_t>(y1 - y0) * static_cast<std::uint64_t>(x1 - x0);
      std::uint32_t v = 0;
      for (int c = 0; c < 4; ++c) v |= static_cast<std::uint32_t>((sum[c] + n / 2) / n) << (8 * c);
      out->argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(tw) + static_cast<std::size_t>(x)] = v;
    }
  }
  return out;
}

}  // namespace lawha

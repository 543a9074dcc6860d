// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small PNG and JPEG files made on the spot, for download and decoding tests.

#include <png.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace lawha::test {

// A w x h PNG whose pixel (x, y) is RGBA (x, y, 200, 255 - x).
inline std::string pngBytes(int w, int h) {
  std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<unsigned char>(x);
      p[1] = static_cast<unsigned char>(y);
      p[2] = 200;
      p[3] = static_cast<unsigned char>(255 - x);
    }
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(w);
  img.height = static_cast<png_uint_32>(h);
  img.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&img, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::string out(size, '\0');
  png_image_write_to_memory(&img, out.data(), &size, 0, rgba.data(), 0, nullptr);
  out.resize(size);
  return out;
}

// A w x h JPEG of one flat colour.
inline std::string jpegBytes(int w, int h, unsigned char r = 250, unsigned char g = 10, unsigned char b = 10) {
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = r;
    rgb[i + 1] = g;
    rgb[i + 2] = b;
  }
  tjhandle tj = tjInitCompress();
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &buf, &size, TJSAMP_444, 95, 0);
  std::string out(reinterpret_cast<char*>(buf), size);
  tjFree(buf);
  tjDestroy(tj);
  return out;
}

// A w x h progressive JPEG whose last scan (a refinement scan) is repeated `repeats` more
// times before its end: each repeat costs the decoder a pass over every coefficient.
inline std::string manyScanJpeg(int w, int h, int repeats) {
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<unsigned char>(i % 3 * 60 + 40);  // flat: each scan is a few bytes
  tjhandle tj = tjInitCompress();
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  tjCompress2(tj, rgb.data(), w, 0, h, TJPF_RGB, &buf, &size, TJSAMP_420, 90, TJFLAG_PROGRESSIVE);
  std::string jpeg(reinterpret_cast<char*>(buf), size);
  tjFree(buf);
  tjDestroy(tj);
  // Entropy-coded data never holds FF DA (a data byte FF is followed by 00): the last one starts the last scan.
  std::size_t lastScan = jpeg.rfind("\xFF\xDA");
  std::string scan = jpeg.substr(lastScan, jpeg.size() - 2 - lastScan);
  std::string out = jpeg.substr(0, jpeg.size() - 2);
  out.reserve(out.size() + scan.size() * repeats + 2);
  for (int i = 0; i < repeats; ++i) out += scan;
  return out + "\xFF\xD9";
}

// A 1 x 1 RGBA PNG whose image data goes on past its one row with `extra` zero bytes, all
// squeezed into a small file.
inline std::string idatBombPng(std::size_t extra) {
  auto be32 = [](std::uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  auto chunk = [&](const char* type, const std::string& data) {
    std::string body = std::string(type, 4) + data;
    auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return be32(static_cast<std::uint32_t>(data.size())) + body + be32(static_cast<std::uint32_t>(crc));
  };
  std::string ihdr = be32(1) + be32(1) + std::string{8, 6, 0, 0, 0};
  // One row: filter none, one red pixel; then the zeros.
  z_stream z{};
  deflateInit(&z, 9);
  std::string packed;
  std::vector<unsigned char> out(1 << 16);
  auto pump = [&](const unsigned char* in, std::size_t n, int flush) {
    z.next_in = const_cast<Bytef*>(in);
    z.avail_in = static_cast<uInt>(n);
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      deflate(&z, flush);
      packed.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
    } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
  };
  const unsigned char row[] = {0, 255, 0, 0, 255};
  pump(row, sizeof row, Z_NO_FLUSH);
  std::vector<unsigned char> zeros(1 << 20, 0);
  for (std::size_t left = extra; left > 0;) {
    std::size_t n = std::min(left, zeros.size());
    pump(zeros.data(), n, Z_NO_FLUSH);
    left -= n;
  }
  pump(nullptr, 0, Z_FINISH);
  deflateEnd(&z);
  std::string png = "\x89PNG\r\n\x1A\n" + chunk("IHDR", ihdr);
  for (std::size_t off = 0; off < packed.size(); off += 8192) png += chunk("IDAT", packed.substr(off, 8192));
  return png + chunk("IEND", "");
}

}  // namespace lawha::test

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decodes downloaded PNG and JPEG bytes into ARGB pixels.

#include <memory>
#include <string>
#include <string_view>

#include "platform/display.h"

namespace lawha {

// Larger pictures are refused before any pixel is decoded.
inline constexpr int kMaxPictureSide = 2048;

struct DecodedPicture {
  std::shared_ptr<Pixels> bitmap;  // premultiplied ARGB; null when the bytes could not be decoded
  std::string error;                     // why, when they could not
};

DecodedPicture decodePicture(std::string_view bytes, int maxSide = kMaxPictureSide);

}  // namespace lawha

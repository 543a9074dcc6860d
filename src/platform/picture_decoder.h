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

// The picture made no larger than WIDTH by HEIGHT (it is shown at that size: drawing the
// large one would filter all its pixels every frame); itself when it is no larger already.
std::shared_ptr<Pixels> shrinkPicture(const std::shared_ptr<Pixels>& px, int width, int height);

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pixel work the scenes do on bitmaps: make and fill them, draw shapes and other bitmaps into
// them, normally or erasing. Colours are 0xRRGGBB with a separate alpha, as in the display model.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/display.h"

namespace lawha::render {

enum class Blend {
  Normal,  // source over destination
  Erase,   // destination alpha x (1 - source alpha): the source rubs the destination away
};

// A rectangle of pixels. An operation given one changes no pixel outside it, and costs what
// the rectangle holds rather than what the bitmap does (a rub that touches a few cells).
using Area = Pixels::Area;

std::shared_ptr<Pixels> createBitmap(int width, int height, std::uint32_t rgb = 0, double alpha = 0);
void fill(Pixels& px, std::uint32_t rgb, double alpha = 1, std::optional<Area> only = std::nullopt);

// Draws SRC with its top-left corner at (x, y) of DST.
void drawBitmap(Pixels& dst, const Pixels& src, double x, double y, Blend blend = Blend::Normal,
                std::optional<Area> only = std::nullopt);

// Draws an object's art and children (a Shape's strokes, say) with its origin at (x, y) of
// DST. Its own position, scale, alpha and tint are left out, as when art is baked.
void drawObject(Pixels& dst, const DisplayObject& src, double x, double y, Blend blend = Blend::Normal,
                std::optional<Area> only = std::nullopt);

// The pixel at (x, y), premultiplied 0xAARRGGBB; 0 outside the bitmap.
std::uint32_t pixelAt(const Pixels& px, int x, int y);

// How opaque OBJ is at the root point (x, y), from 0 to 1: its art and children as drawn
// there, through its own and its ancestors' alpha, and through its mask.
double opacityAt(const DisplayObject& obj, double x, double y);

}  // namespace lawha::render

#pragma once
// Decoded pixels, and the display object that shows them.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display.h"

namespace lawha {

// Row-major pixels, each 0xAARRGGBB, not premultiplied.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

// A picture on the display: its size is the bitmap's; scale stretches it. It lets pointer
// input through to what lies beneath.
class Picture : public DisplayObject {
 public:
  explicit Picture(std::shared_ptr<const Bitmap> bmp) : DisplayObject(content::Kind::Bitmap), bitmap(std::move(bmp)) {
    pointerInput = false;
    if (bitmap) {
      width = bitmap->width;
      height = bitmap->height;
    }
  }
  std::shared_ptr<const Bitmap> bitmap;
};

}  // namespace lawha

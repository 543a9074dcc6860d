// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the stage's display list into an ARGB image. A frame is drawn again only when the
// tree's revision (moved on by every change that drawing reads) or the image size changed,
// so an idle app costs nothing per tick; and then only where something changed (the damage),
// the rest of the last frame kept as it is. A frame asked for whole again (invalidate) is, once
// one has been, a copy of the still layer (the frame as it stood when that was kept) with what
// changed since drawn over it.

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace lawha::render {

// The stage's own coordinates, which every position in the content assumes.
inline constexpr int kStageWidth = 800;
inline constexpr int kStageHeight = 480;
inline constexpr std::uint32_t kStageColor = 0xFFF7E6;  // the paper behind every screen

class PaintCache;
class DamageTracker;

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(Renderer&&) noexcept;
  Renderer& operator=(Renderer&&) noexcept;

  // Draws ROOT scaled to WIDTH x HEIGHT pixels (the window's, for sharpness). Returns false,
  // keeping the last frame, when nothing it shows changed since, nor the size.
  bool render(const DisplayObject& root, int width = kStageWidth, int height = kStageHeight);
  // The next frame is made whole: none of the last frame's pixels are trusted.
  void invalidate() { drawn_ = false; }

  const Pixels& frame() const { return frame_; }
  // The rectangles of the frame the last render drew again (the whole frame, or the damage).
  const std::vector<cairo_rectangle_int_t>& drawnAgain() const { return drawnAgain_; }
  bool writePng(const std::string& path) const;


 private:
  Pixels frame_;
  std::unique_ptr<PaintCache> cache_;
  std::unique_ptr<DamageTracker> damage_;
  std::vector<cairo_rectangle_int_t> drawnAgain_;
  // The still layer: a whole frame as it stood once, and where the frames drawn since changed.
  // It is taken by the first frame asked for whole at a size, so a window that never asks keeps
  // no second frame.
  std::vector<std::uint32_t> still_;
  cairo_region_t* sinceStill_ = nullptr;
  bool stillKept_ = false;
  std::uint64_t stillStrokes_ = 0;  // the tracker's count of stroke changes when it was kept
  void dropStill();
  std::uint64_t drawnRevision_ = 0;
  const DisplayObject* drawnRoot_ = nullptr;
  bool drawn_ = false;
};

}  // namespace lawha::render

// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/renderer.h"

#include <cairo.h>

#include <cstring>
#include <utility>

#include "render/damage.h"
#include "render/paint.h"

namespace lawha::render {

namespace {

// Past this share of the frame changed since the still layer was kept by frames drawn only
// where they changed, it is dropped, and the next frame asked for whole keeps another.
constexpr double kStillStale = 1.0 / 8;
// A region of more rectangles than this costs more to clip to than it saves.
constexpr int kStillRects = 32;

double area(const cairo_region_t* region) {
  double a = 0;
  for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region, i, &r);
    a += static_cast<double>(r.width) * r.height;
  }
  return a;
}

// Copies the rectangles of REGION from one frame's pixels to another's of the same size.
void copyRegion(const std::uint32_t* from, std::uint32_t* to, int width, const cairo_region_t* region) {
  for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region, i, &r);
    for (int y = r.y; y < r.y + r.height; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(r.x);
      std::memcpy(to + at, from + at, static_cast<std::size_t>(r.width) * sizeof(std::uint32_t));
    }
  }
}

}  // namespace

Renderer::Renderer() : cache_(std::make_unique<PaintCache>()), damage_(std::make_unique<DamageTracker>()) {}
Renderer::~Renderer() { dropStill(); }

Renderer::Renderer(Renderer&& o) noexcept { *this = std::move(o); }

Renderer& Renderer::operator=(Renderer&& o) noexcept {
  if (this == &o) return *this;
  dropStill();
  frame_ = std::move(o.frame_);
  cache_ = std::move(o.cache_);
  damage_ = std::move(o.damage_);
  drawnAgain_ = std::move(o.drawnAgain_);
  drawnRevision_ = o.drawnRevision_;
  drawnRoot_ = o.drawnRoot_;
  drawn_ = o.drawn_;
  still_ = std::move(o.still_);
  sinceStill_ = std::exchange(o.sinceStill_, nullptr);
  stillKept_ = std::exchange(o.stillKept_, false);
  stillStrokes_ = o.stillStrokes_;
  return *this;
}

void Renderer::dropStill() {
  if (sinceStill_) cairo_region_destroy(sinceStill_);
  sinceStill_ = nullptr;
  stillKept_ = false;
  still_ = {};
}

bool Renderer::render(const DisplayObject& root, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  // Every change drawing reads moves the revision of the tree on: the same revision at the
  // same size is the same picture.
  const std::uint64_t revision = root.revision();
  if (drawn_ && &root == drawnRoot_ && revision == drawnRevision_ && width == frame_.width && height == frame_.height)
    return false;
  const bool sameFrame = drawnRoot_ && &root == drawnRoot_ && width == frame_.width && height == frame_.height;
  if (!sameFrame) {
    frame_.width = width;
    frame_.height = height;
    frame_.argb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    damage_->forget();  // another tree, or another size: drawn whole
    dropStill();
  }
  cairo_matrix_t stage;
  cairo_matrix_init_scale(&stage, static_cast<double>(width) / kStageWidth, static_cast<double>(height) / kStageHeight);
  drawnAgain_ = damage_->update(root, stage, width, height);
  const std::vector<cairo_rectangle_int_t> changedNow = drawnAgain_;
  const bool whole = !drawn_;
  // A whole frame at the size and of the tree drawn before: the still layer where it is kept,
  // with what changed since drawn over it; else drawn whole, and kept as the still layer.
  std::vector<cairo_rectangle_int_t> draw = drawnAgain_;
  bool takeStill = false, refreshStill = false;
  // Strokes changed since it was kept: their damage is not exact enough to build on.
  if (stillKept_ && damage_->strokeChanges() != stillStrokes_) dropStill();
  if (whole && sameFrame && stillKept_) {
    for (const auto& r : drawnAgain_) cairo_region_union_rectangle(sinceStill_, &r);
    std::memcpy(frame_.argb.data(), still_.data(), still_.size() * sizeof(std::uint32_t));
    draw.clear();
    for (int i = 0, n = cairo_region_num_rectangles(sinceStill_); i < n; ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(sinceStill_, i, &r);
      draw.push_back(r);
    }
    refreshStill = true;
    if (static_cast<int>(draw.size()) > kStillRects) {
      cairo_rectangle_int_t all;
      cairo_region_get_extents(sinceStill_, &all);
      draw = {all};
    }
  } else if (whole) {
    draw = {{0, 0, width, height}};
    takeStill = sameFrame;
  } else if (stillKept_) {
    for (const auto& r : drawnAgain_) cairo_region_union_rectangle(sinceStill_, &r);
    // Changed too much since it was kept: it is dropped, and the next frame asked for whole
    // keeps another.
    if (cairo_region_num_rectangles(sinceStill_) > kStillRects || area(sinceStill_) > kStillStale * width * height)
      dropStill();
  }
  if (whole) drawnAgain_ = {{0, 0, width, height}};
  drawnRevision_ = revision;
  drawnRoot_ = &root;
  drawn_ = true;
  if (draw.empty() && !whole) return false;  // what changed does not show

  if (!draw.empty()) {
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(frame_.argb.data()),
                                                             CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cr = cairo_create(s);
    cairo_region_t* clip = cairo_region_create_rectangles(draw.data(), static_cast<int>(draw.size()));
    for (const auto& r : draw) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, ((kStageColor >> 16) & 0xFF) / 255.0, ((kStageColor >> 8) & 0xFF) / 255.0,
                         (kStageColor & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_set_matrix(cr, &stage);
    cache_->tracker = damage_.get();
    cache_->clip = clip;
    paintObject(cr, root, cache_.get());
    cache_->endFrame();
    cache_->clip = nullptr;
    cairo_region_destroy(clip);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
  }
  if (takeStill) {
    still_ = frame_.argb;
    if (!sinceStill_) sinceStill_ = cairo_region_create();
    stillKept_ = true;
    stillStrokes_ = damage_->strokeChanges();
  } else if (refreshStill) {
    // What changed before this frame but not in it has come to rest: it joins the still layer,
    // so that only what still changes is drawn over it from now on.
    cairo_region_t* rest = cairo_region_copy(sinceStill_);
    cairo_region_t* now = cairo_region_create_rectangles(changedNow.data(), static_cast<int>(changedNow.size()));
    cairo_region_subtract(rest, now);
    copyRegion(frame_.argb.data(), still_.data(), width, rest);
    cairo_region_intersect(sinceStill_, now);
    cairo_region_destroy(now);
    cairo_region_destroy(rest);
  }
  ++frame_.revision;
  drawnRevision_ = root.revision();  // what drawing itself changed is in this frame
  return true;
}

bool Renderer::writePng(const std::string& path) const {
  if (frame_.width <= 0 || frame_.height <= 0) return false;
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(frame_.argb.data()));
  cairo_surface_t* s =
      cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, frame_.width, frame_.height, frame_.width * 4);
  const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

}  // namespace lawha::render

// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/renderer.h"

#include <cairo.h>

#include <cstring>

#include "render/damage.h"
#include "render/paint.h"

namespace lawha::render {

Renderer::Renderer() : cache_(std::make_unique<PaintCache>()), damage_(std::make_unique<DamageTracker>()) {}
Renderer::~Renderer() = default;
Renderer::Renderer(Renderer&&) noexcept = default;
Renderer& Renderer::operator=(Renderer&&) noexcept = default;

bool Renderer::render(const DisplayObject& root, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  // Every change drawing reads moves the revision of the tree on: the same revision at the
  // same size is the same picture.
  const std::uint64_t revision = root.revision();
  if (drawn_ && &root == drawnRoot_ && revision == drawnRevision_ && width == frame_.width && height == frame_.height)
    return false;
  if (width != frame_.width || height != frame_.height || &root != drawnRoot_) {
    frame_.width = width;
    frame_.height = height;
    frame_.argb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    damage_->forget();  // another tree, or another size: drawn whole
  }
  cairo_matrix_t stage;
  cairo_matrix_init_scale(&stage, static_cast<double>(width) / kStageWidth, static_cast<double>(height) / kStageHeight);
  drawnAgain_ = damage_->update(root, stage, width, height);
  if (!drawn_) drawnAgain_ = {{0, 0, width, height}};
  drawnRevision_ = revision;
  drawnRoot_ = &root;
  drawn_ = true;
  if (drawnAgain_.empty()) return false;  // what changed does not show

  cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(frame_.argb.data()),
                                                           CAIRO_FORMAT_ARGB32, width, height, width * 4);
  cairo_t* cr = cairo_create(s);
  cairo_region_t* clip = cairo_region_create_rectangles(drawnAgain_.data(), static_cast<int>(drawnAgain_.size()));
  for (const auto& r : drawnAgain_) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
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

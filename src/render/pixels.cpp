// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/pixels.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "render/paint.h"

namespace lawha::render {

namespace {

bool whole(const Pixels& px) {
  return px.width > 0 && px.height > 0 &&
         px.argb.size() >= static_cast<std::size_t>(px.width) * static_cast<std::size_t>(px.height);
}

// A Cairo context drawing straight into the pixels; the revision moves when it is done.
class Canvas {
 public:
  explicit Canvas(Pixels& px) : px_(px) {
    surface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(px.argb.data()),
                                                   CAIRO_FORMAT_ARGB32, px.width, px.height, px.width * 4);
    cr_ = cairo_create(surface_);
  }
  ~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_flush(surface_);
    cairo_surface_destroy(surface_);
    px_.changed(area_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() { return cr_; }

  void setBlend(Blend b) { cairo_set_operator(cr_, b == Blend::Erase ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER); }
  // Nothing outside the area is drawn; Cairo then only works on the pixels inside it.
  void limitTo(const Area& a) {
    area_ = a;
    cairo_rectangle(cr_, a.x, a.y, a.width, a.height);
    cairo_clip(cr_);
  }

 private:
  Pixels& px_;
  Area area_{0, 0, px_.width, px_.height};
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// The part of AREA (all of the bitmap without one) that lies on the bitmap; empty when none.
Area within(const Pixels& px, const std::optional<Area>& area) {
  if (!area) return {0, 0, px.width, px.height};
  const long long x0 = std::max<long long>(0, area->x), y0 = std::max<long long>(0, area->y);
  const long long x1 = std::min<long long>(px.width, static_cast<long long>(area->x) + std::max(0, area->width));
  const long long y1 = std::min<long long>(px.height, static_cast<long long>(area->y) + std::max(0, area->height));
  if (x1 <= x0 || y1 <= y0) return {};
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

bool empty(const Area& a) { return a.width <= 0 || a.height <= 0; }

}  // namespace

std::shared_ptr<Pixels> createBitmap(int width, int height, std::uint32_t rgb, double alpha) {
  auto px = std::make_shared<Pixels>();
  px->width = std::max(0, width);
  px->height = std::max(0, height);
  px->argb.assign(static_cast<std::size_t>(px->width) * static_cast<std::size_t>(px->height), 0);
  if (alpha > 0) fill(*px, rgb, alpha);
  return px;
}

void fill(Pixels& px, std::uint32_t rgb, double alpha, std::optional<Area> only) {
  if (!whole(px)) return;
  const Area r = within(px, only);
  if (empty(r)) return;
  const double a = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
  auto ch = [a](std::uint32_t c) { return static_cast<std::uint32_t>(std::lround(c * a)); };
  const std::uint32_t v = static_cast<std::uint32_t>(std::lround(a * 255)) << 24 | ch((rgb >> 16) & 0xFF) << 16 |
                          ch((rgb >> 8) & 0xFF) << 8 | ch(rgb & 0xFF);
  for (int y = r.y; y < r.y + r.height; ++y) {
    auto row = px.argb.begin() + static_cast<std::ptrdiff_t>(y) * px.width;
    std::fill(row + r.x, row + r.x + r.width, v);
  }
  px.changed(r);
}

void drawBitmap(Pixels& dst, const Pixels& src, double x, double y, Blend blend, std::optional<Area> only) {
  if (!whole(dst) || !whole(src) || &dst == &src) return;
  const Area a = within(dst, only);
  if (empty(a)) return;
  Canvas c(dst);
  c.limitTo(a);
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(src.argb.data()));
  cairo_surface_t* s = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, src.width, src.height, src.width * 4);
  c.setBlend(blend);
  cairo_set_source_surface(c.cr(), s, x, y);
  cairo_rectangle(c.cr(), x, y, src.width, src.height);
  cairo_fill(c.cr());
  cairo_surface_destroy(s);
}

void drawObject(Pixels& dst, const DisplayObject& src, double x, double y, Blend blend, std::optional<Area> only) {
  if (!whole(dst)) return;
  const Area a = within(dst, only);
  if (empty(a)) return;
  Canvas c(dst);
  c.limitTo(a);  // before the group, so the group is no larger than the area
  cairo_translate(c.cr(), x, y);
  // The object's parts overlap one another normally; the whole then meets the bitmap.
  cairo_push_group(c.cr());
  paintContent(c.cr(), src);
  cairo_pop_group_to_source(c.cr());
  c.setBlend(blend);
  cairo_paint(c.cr());
}

std::uint32_t pixelAt(const Pixels& px, int x, int y) {
  if (!whole(px) || x < 0 || y < 0 || x >= px.width || y >= px.height) return 0;
  return px.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(px.width) + static_cast<std::size_t>(x)];
}

double opacityAt(const DisplayObject& obj, double x, double y) {
  if (!obj.shownInTree() || !std::isfinite(x) || !std::isfinite(y)) return 0;
  // One pixel whose top-left corner is the point, with the ancestors' placement applied
  // from the root down; the object's own placement, alpha and mask are paintObject's.
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* p = obj.parent(); p && p->parent(); p = p->parent()) chain.push_back(p);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, -x, -y);
  double alpha = 1;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const DisplayObject& o = **it;
    cairo_translate(cr, o.x, o.y);
    if (o.rotation != 0 && std::isfinite(o.rotation)) cairo_rotate(cr, o.rotation * std::numbers::pi / 180);
    cairo_scale(cr, o.scaleX, o.scaleY);
    const double a = o.alpha;
    alpha *= std::isfinite(a) ? std::clamp(a, 0.0, 1.0) : 1.0;
  }
  double out = 0;
  if (cairo_status(cr) == CAIRO_STATUS_SUCCESS) {  // a zero scale above the object leaves nothing to draw
    paintObject(cr, obj);
    cairo_surface_flush(s);
    std::uint32_t v = 0;
    std::memcpy(&v, cairo_image_surface_get_data(s), sizeof v);
    out = (v >> 24) / 255.0 * alpha;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return out;
}

}  // namespace lawha::render

#include "render/pixels.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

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
    ++px_.revision;
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() { return cr_; }

  void setBlend(Blend b) { cairo_set_operator(cr_, b == Blend::Erase ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER); }

 private:
  Pixels& px_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace

std::shared_ptr<Pixels> createBitmap(int width, int height, std::uint32_t rgb, double alpha) {
  auto px = std::make_shared<Pixels>();
  px->width = std::max(0, width);
  px->height = std::max(0, height);
  px->argb.assign(static_cast<std::size_t>(px->width) * static_cast<std::size_t>(px->height), 0);
  if (alpha > 0) fill(*px, rgb, alpha);
  return px;
}

void fill(Pixels& px, std::uint32_t rgb, double alpha) {
  if (!whole(px)) return;
  const double a = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
  auto ch = [a](std::uint32_t c) { return static_cast<std::uint32_t>(std::lround(c * a)); };
  const std::uint32_t v = static_cast<std::uint32_t>(std::lround(a * 255)) << 24 | ch((rgb >> 16) & 0xFF) << 16 |
                          ch((rgb >> 8) & 0xFF) << 8 | ch(rgb & 0xFF);
  std::fill(px.argb.begin(), px.argb.end(), v);
  ++px.revision;
}

void drawBitmap(Pixels& dst, const Pixels& src, double x, double y, Blend blend) {
  if (!whole(dst) || !whole(src) || &dst == &src) return;
  Canvas c(dst);
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(src.argb.data()));
  cairo_surface_t* s = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, src.width, src.height, src.width * 4);
  c.setBlend(blend);
  cairo_set_source_surface(c.cr(), s, x, y);
  cairo_rectangle(c.cr(), x, y, src.width, src.height);
  cairo_fill(c.cr());
  cairo_surface_destroy(s);
}

void drawObject(Pixels& dst, const DisplayObject& src, double x, double y, Blend blend) {
  if (!whole(dst)) return;
  Canvas c(dst);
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

}  // namespace lawha::render

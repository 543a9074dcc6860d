#include "render/renderer.h"

#include <cairo.h>

#include <cstring>

#include "render/paint.h"

namespace lawha::render {

namespace {

class Hasher {
 public:
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
  }
  template <typename T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
  void add(const std::string& s) {
    add(s.size());
    bytes(s.data(), s.size());
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};

void hashTree(Hasher& h, const DisplayObject& o, int depth) {
  if (depth > 64) return;
  h.add(o.serial());
  h.add(o.visible);
  if (!o.visible && depth > 0) return;  // nothing under a hidden object shows
  h.add(o.x);
  h.add(o.y);
  h.add(o.scaleX);
  h.add(o.scaleY);
  h.add(o.width);
  h.add(o.height);
  h.add(o.alpha);
  h.add(o.tint.color);
  h.add(o.tint.strength);
  h.add(o.name);
  h.add(o.caption);
  if (auto* c = dynamic_cast<const Clip*>(&o)) h.add(c->state());
  if (auto* t = dynamic_cast<const TextField*>(&o)) {
    h.add(t->text);
    for (const auto& r : t->runs) {
      h.add(r.text.size());
      h.add(r.bold);
      h.add(r.italic);
      h.add(r.underline);
      h.add(r.color.value_or(0x1000000));
      h.add(r.size.value_or(-1));
    }
  }
  if (auto* s = dynamic_cast<const Shape*>(&o)) {
    for (const auto& st : s->strokes) {
      h.add(st.width);
      h.add(st.color);
      h.add(st.alpha);
      h.add(st.steps.size());
      for (const auto& step : st.steps) {
        h.add(step.move);
        h.add(step.x);
        h.add(step.y);
      }
    }
  }
  if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
    h.add(b->pixels.get());
    if (b->pixels) h.add(b->pixels->revision);
  }
  h.add(o.mask.get());
  if (o.mask && o.mask.get() != &o) hashTree(h, *o.mask, depth + 1);
  h.add(o.children().size());
  for (const auto& c : o.children()) hashTree(h, *c, depth + 1);
}

}  // namespace

std::uint64_t Renderer::signature(const DisplayObject& root) {
  Hasher h;
  hashTree(h, root, 0);
  return h.value();
}

bool Renderer::render(const DisplayObject& root, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  const std::uint64_t sig = signature(root);
  if (drawn_ && sig == signature_ && width == frame_.width && height == frame_.height) return false;
  if (width != frame_.width || height != frame_.height) {
    frame_.width = width;
    frame_.height = height;
    frame_.argb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  }
  cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(frame_.argb.data()),
                                                           CAIRO_FORMAT_ARGB32, width, height, width * 4);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, ((kStageColor >> 16) & 0xFF) / 255.0, ((kStageColor >> 8) & 0xFF) / 255.0,
                       (kStageColor & 0xFF) / 255.0);
  cairo_paint(cr);
  cairo_scale(cr, static_cast<double>(width) / kStageWidth, static_cast<double>(height) / kStageHeight);
  paintObject(cr, root);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
  ++frame_.revision;
  signature_ = sig;
  drawn_ = true;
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

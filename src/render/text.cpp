#include "render/text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

namespace lawha::render {

namespace {

struct LayoutDeleter {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

LayoutPtr makeLayout(cairo_t* cr, const std::string& text, double size, bool bold, double wrapWidth) {
  LayoutPtr layout(pango_cairo_create_layout(cr));
  PangoFontDescription* font = pango_font_description_from_string(kFontFamilies);
  pango_font_description_set_absolute_size(font, std::max(1.0, size) * PANGO_SCALE);
  pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
  if (wrapWidth > 0) {
    pango_layout_set_width(layout.get(), static_cast<int>(wrapWidth * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
  return layout;
}

}  // namespace

void drawText(cairo_t* cr, const std::string& text, const TextBox& box, double maxSize, std::uint32_t rgb,
              bool bold) {
  if (text.empty() || box.width <= 0 || box.height <= 0) return;
  // Shrink in steps until the text fits the box; a long caption may still wrap to two lines.
  double size = std::min(maxSize, box.height * 0.8);
  LayoutPtr layout;
  int w = 0, h = 0;
  for (int i = 0; i < 12; ++i) {
    layout = makeLayout(cr, text, size, bold, box.width);
    pango_layout_get_pixel_size(layout.get(), &w, &h);
    if ((h <= box.height && pango_layout_get_line_count(layout.get()) <= 2) || size <= 6) break;
    size *= 0.85;
  }
  cairo_save(cr);
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
  cairo_move_to(cr, box.x, box.y + (box.height - h) / 2);
  pango_cairo_show_layout(cr, layout.get());
  cairo_restore(cr);
}

TextProbe probeText(const std::string& text) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  TextProbe probe;
  {
    LayoutPtr layout = makeLayout(cr, text, 40, false, 0);
    probe.unknownGlyphs = pango_layout_get_unknown_glyphs_count(layout.get());
    for (GSList* l = pango_layout_get_line_readonly(layout.get(), 0)->runs; l; l = l->next) {
      auto* run = static_cast<PangoGlyphItem*>(l->data);
      if (run->item->analysis.level % 2) probe.rightToLeft = true;
      PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
      std::string family = pango_font_description_get_family(d);
      pango_font_description_free(d);
      if (std::find(probe.families.begin(), probe.families.end(), family) == probe.families.end())
        probe.families.push_back(family);
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return probe;
}

}  // namespace lawha::render

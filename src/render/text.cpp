// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/text.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <unordered_map>

namespace lawha::render {

namespace {

struct LayoutDeleter {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Pango takes only valid UTF-8: whatever else a text holds shows as U+FFFD.
std::string validUtf8(const std::string& s) {
  if (g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr)) return s;
  gchar* valid = g_utf8_make_valid(s.data(), static_cast<gssize>(s.size()));
  std::string out(valid);
  g_free(valid);
  return out;
}

struct Fit {
  double width = 0, height = 0, maxSize = 0;  // the colour is the drawing's, not the layout's
  int maxLines = 2;
  const char* families = kFontFamilies;  // one of the constants of text.h
  double xx = 1, yx = 0, xy = 0, yy = 1;  // the drawing's transform: hinting depends on it
  bool operator==(const Fit&) const = default;
};

std::uint64_t gLayoutPasses = 0;

void addAttr(PangoAttrList* list, PangoAttribute* a, std::size_t start, std::size_t end) {
  a->start_index = static_cast<guint>(start);
  a->end_index = static_cast<guint>(end);
  pango_attr_list_insert(list, a);
}

// More text than a box can show even at the smallest size is never laid out: a box of w x h
// shows at most about one character per 2 x 6 pixels, each at most 4 bytes of UTF-8.
std::size_t boxBytes(double width, double height) {
  if (width <= 0 || height <= 0) return 1u << 16;
  return static_cast<std::size_t>(std::clamp(width * height / 3, 4096.0, 1048576.0));
}

// One layout of the runs at SIZE pixels (a run's own size scaled by SCALE, as the field shrinks),
// of at most MAXBYTES of their text.
LayoutPtr makeLayout(cairo_t* cr, const std::vector<TextRun>& runs, double size, double scale, double wrapWidth,
                     std::size_t maxBytes, const char* families) {
  ++gLayoutPasses;
  LayoutPtr layout(pango_cairo_create_layout(cr));
  PangoFontDescription* font = pango_font_description_from_string(families);
  pango_font_description_set_absolute_size(font, std::max(1.0, size) * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
  if (wrapWidth > 0) {
    pango_layout_set_width(layout.get(), static_cast<int>(wrapWidth * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  std::string text;
  PangoAttrList* attrs = pango_attr_list_new();
  for (const auto& r : runs) {
    if (text.size() >= maxBytes) break;
    const std::size_t start = text.size();
    text += validUtf8(r.text.size() > maxBytes - start ? r.text.substr(0, maxBytes - start + 4) : r.text);
    if (text.size() > maxBytes) {
      std::size_t cut = maxBytes;
      while (cut > start && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters only
      text.resize(cut);
    }
    const std::size_t end = text.size();
    if (end == start) continue;
    if (r.bold) addAttr(attrs, pango_attr_weight_new(PANGO_WEIGHT_BOLD), start, end);
    if (r.italic) addAttr(attrs, pango_attr_style_new(PANGO_STYLE_ITALIC), start, end);
    if (r.underline) addAttr(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
    if (r.color) {
      auto ch = [c = *r.color](int shift) { return static_cast<guint16>(((c >> shift) & 0xFF) * 257); };
      addAttr(attrs, pango_attr_foreground_new(ch(16), ch(8), ch(0)), start, end);
    }
    if (r.size)
      addAttr(attrs, pango_attr_size_new_absolute(static_cast<int>(std::max(1.0, *r.size * scale) * PANGO_SCALE)), start,
              end);
  }
  pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
  pango_layout_set_attributes(layout.get(), attrs);
  pango_attr_list_unref(attrs);
  return layout;
}

struct Laid {
  LayoutPtr layout;
  int height = 0;
};

// Shrinks in steps until the text fits the box; a long caption may still wrap to two lines.
// Its first size is one at which its characters could cover the box, no larger: a text far
// too big for its box is never laid out at full size first, over thousands of lines.
Laid fitLayout(cairo_t* cr, const std::vector<TextRun>& runs, const Fit& fit) {
  const double start = std::min(fit.maxSize, fit.height * 0.8);
  double area = 0;  // what the characters cover at full size, about: 0.6 by 1.2 of their size each
  std::size_t bytes = 0;
  const std::size_t maxBytes = boxBytes(fit.width, fit.height);
  for (const auto& r : runs) {
    if (bytes >= maxBytes) break;
    const std::size_t n = std::min(r.text.size(), maxBytes - bytes);
    bytes += n;
    const double s = r.size.value_or(start);
    area += static_cast<double>(g_utf8_strlen(r.text.data(), static_cast<gssize>(n))) * 0.72 * s * s;
  }
  const double room = fit.width * fit.height;
  double size = area > room && room > 0 ? start * std::sqrt(room / area) : start;
  Laid out;
  int w = 0;
  for (int i = 0; i < 12; ++i) {
    out.layout = makeLayout(cr, runs, size, start > 0 ? size / start : 1, fit.width, maxBytes,
                             fit.families);
    pango_layout_get_pixel_size(out.layout.get(), &w, &out.height);
    if ((out.height <= fit.height && pango_layout_get_line_count(out.layout.get()) <= fit.maxLines) || size <= 6)
      break;
    // A wrapped text's height goes with the square of its size: one far too tall jumps close
    // to its size at once instead of by many steps.
    const double jump = out.height > 0 ? std::sqrt(fit.height / out.height) : 1;
    size *= std::min(0.85, jump);
  }
  return out;
}

std::uint64_t gLayoutsMade = 0;

// The layouts of the texts drawn lately, found again by what they say and where they fit.
class LayoutCache {
 public:
  Laid* find(const std::vector<TextRun>& runs, const Fit& fit, cairo_t* cr) {
    const std::uint64_t key = hash(runs, fit);
    auto [lo, hi] = index_.equal_range(key);
    for (auto it = lo; it != hi; ++it) {
      Entry& e = *it->second;
      if (e.fit == fit && e.runs == runs) {
        // Its context already has this transform (part of the key): updating it would lay it out again.
        entries_.splice(entries_.begin(), entries_, it->second);
        return &e.laid;
      }
    }
    ++gLayoutsMade;
    entries_.push_front(Entry{key, runs, fit, fitLayout(cr, runs, fit)});
    index_.emplace(key, entries_.begin());
    while (entries_.size() > kEntries) {
      auto last = std::prev(entries_.end());
      auto [a, b] = index_.equal_range(last->key);
      for (auto it = a; it != b; ++it)
        if (it->second == last) {
          index_.erase(it);
          break;
        }
      entries_.pop_back();
    }
    return &entries_.front().laid;
  }

 private:
  // More than a screen's texts, so nothing on the screen shown is laid out twice.
  static constexpr std::size_t kEntries = 128;
  struct Entry {
    std::uint64_t key;
    std::vector<TextRun> runs;
    Fit fit;
    Laid laid;
  };
  static std::uint64_t hash(const std::vector<TextRun>& runs, const Fit& fit) {
    std::uint64_t h = 14695981039346656037ull;
    auto bytes = [&h](const void* p, std::size_t n) {
      for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
    };
    for (const auto& r : runs) {
      bytes(r.text.data(), r.text.size());
      const unsigned char flags = static_cast<unsigned char>(r.bold | r.italic << 1 | r.underline << 2);
      bytes(&flags, 1);
      std::uint32_t c = r.color.value_or(0x1000000);
      bytes(&c, sizeof c);
      double s = r.size.value_or(-1);
      bytes(&s, sizeof s);
    }
    for (double d : {fit.width, fit.height, fit.maxSize, fit.xx, fit.yx, fit.xy, fit.yy}) bytes(&d, sizeof d);
    bytes(&fit.maxLines, sizeof fit.maxLines);
    bytes(&fit.families, sizeof fit.families);
    return h;
  }
  std::list<Entry> entries_;  // the most recently drawn first
  std::unordered_multimap<std::uint64_t, std::list<Entry>::iterator> index_;
};

LayoutCache& cache() {
  static LayoutCache c;  // drawing happens on the one thread
  return c;
}

void draw(cairo_t* cr, const std::vector<TextRun>& runs, const TextBox& box, double maxSize, std::uint32_t rgb,
          int maxLines, const char* families = kFontFamilies) {
  if (box.width <= 0 || box.height <= 0 || runs.empty()) return;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  Fit fit{box.width, box.height, maxSize, maxLines, families, m.xx, m.yx, m.xy, m.yy};
  Laid* laid = cache().find(runs, fit, cr);
  cairo_save(cr);
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
  // Centred when it fits; a text too long for its box shows its beginning. Only the lines
  // inside the box are drawn.
  const double top = box.y + std::max(0.0, (box.height - laid->height) / 2);
  PangoLayoutIter* it = pango_layout_get_iter(laid->layout.get());
  do {
    PangoRectangle line;
    pango_layout_iter_get_line_extents(it, nullptr, &line);
    const double y0 = top + static_cast<double>(line.y) / PANGO_SCALE;
    const double y1 = y0 + static_cast<double>(line.height) / PANGO_SCALE;
    if (y0 >= box.y + box.height) break;
    if (y1 <= box.y) continue;
    cairo_move_to(cr, box.x + static_cast<double>(line.x) / PANGO_SCALE,
                  top + static_cast<double>(pango_layout_iter_get_baseline(it)) / PANGO_SCALE);
    pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(it));
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  cairo_restore(cr);
}

}  // namespace

void drawText(cairo_t* cr, const std::string& text, const TextBox& box, double maxSize, std::uint32_t rgb,
              bool bold) {
  if (text.empty()) return;
  draw(cr, {TextRun{.text = text, .bold = bold}}, box, maxSize, rgb, 2);
}

void drawRuns(cairo_t* cr, const std::vector<TextRun>& runs, const TextBox& box, double maxSize, std::uint32_t rgb) {
  // Its own line breaks are lines it keeps; beyond those it may wrap to two.
  int breaks = 0;
  for (const auto& r : runs) breaks += static_cast<int>(std::count(r.text.begin(), r.text.end(), '\n'));
  draw(cr, runs, box, maxSize, rgb, std::max(2, breaks + 1));
}

namespace {

// An emoji laid out once at the font's own bitmap size, with where its ink lies; drawing scales it.
struct EmojiLayout {
  LayoutPtr layout;
  PangoRectangle ink{};
};

constexpr double kEmojiSize = 109;  // the pixel size of the font's bitmaps

const EmojiLayout& emojiLayout(const std::string& emoji) {
  static std::unordered_map<std::string, EmojiLayout> laid;  // a few hundred pictures at most
  auto it = laid.find(emoji);
  if (it != laid.end()) return it->second;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  EmojiLayout e;
  e.layout = makeLayout(cr, {TextRun{.text = emoji}}, kEmojiSize, 1, 0, emoji.size(), kEmojiFamily);
  pango_layout_get_pixel_extents(e.layout.get(), &e.ink, nullptr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  ++gLayoutsMade;
  return laid.emplace(emoji, std::move(e)).first->second;
}

}  // namespace

void drawEmoji(cairo_t* cr, const std::string& emoji, const TextBox& box) {
  if (emoji.empty() || box.width <= 0 || box.height <= 0) return;
  const EmojiLayout& e = emojiLayout(emoji);
  if (e.ink.width <= 0 || e.ink.height <= 0) return;
  const double scale = std::min(box.width / e.ink.width, box.height / e.ink.height);
  cairo_save(cr);
  cairo_translate(cr, box.x + (box.width - e.ink.width * scale) / 2, box.y + (box.height - e.ink.height * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_move_to(cr, -e.ink.x, -e.ink.y);  // a layout is shown from the current point
  pango_cairo_show_layout(cr, e.layout.get());
  cairo_restore(cr);
}

void drawVerse(cairo_t* cr, const std::string& text, const TextBox& box, double maxSize, std::uint32_t rgb) {
  if (text.empty()) return;
  // The lines are bounded by the box: the layout shrinks until the whole verse fits.
  draw(cr, {TextRun{.text = text}}, box, maxSize, rgb, 1000, kVerseFont);
}

std::uint64_t layoutsMade() { return gLayoutsMade; }
std::uint64_t layoutPasses() { return gLayoutPasses; }

TextProbe probeText(const std::string& text, const char* families) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  TextProbe probe;
  {
    LayoutPtr layout = makeLayout(cr, {TextRun{.text = text}}, 40, 1, 0, text.size(), families);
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

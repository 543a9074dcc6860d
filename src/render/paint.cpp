// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <list>
#include <map>
#include <unordered_map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "render/text.h"

namespace lawha::render {

namespace {

// Masks may carry masks; a cycle through them must not recurse for ever.
constexpr int kMaxDepth = 64;

struct Rgb {
  double r, g, b;
};

Rgb rgb(std::uint32_t c) { return {((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0}; }

std::uint32_t pack(double r, double g, double b) {
  auto ch = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return ch(r) << 16 | ch(g) << 8 | ch(b);
}

// A light colour of its own for each class, so two classes tell apart at a glance.
std::uint32_t classColor(const std::string& cls) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : cls) h = (h ^ c) * 16777619u;
  double hue = (h % 360) / 60.0, s = 0.45, v = 0.95;
  double c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2) - 1)), m = v - c;
  Rgb out[] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
  Rgb o = out[static_cast<int>(hue) % 6];
  return pack(o.r + m, o.g + m, o.b + m);
}

std::uint32_t darker(std::uint32_t c, double f) {
  Rgb o = rgb(c);
  return pack(o.r * f, o.g * f, o.b * f);
}

void setColor(cairo_t* cr, std::uint32_t c, double alpha = 1) {
  Rgb o = rgb(c);
  cairo_set_source_rgba(cr, o.r, o.g, o.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -std::numbers::pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, std::numbers::pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, std::numbers::pi / 2, std::numbers::pi);
  cairo_arc(cr, x + r, y + r, r, std::numbers::pi, 3 * std::numbers::pi / 2);
  cairo_close_path(cr);
}

void paintStrokes(cairo_t* cr, const Shape& shape) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Only the segments that reach into the clip (what this frame draws again) are drawn: with
  // round ends and joins a stroke is the union of its segments, so one left out changes no
  // pixel inside, and a long stroke costs what its newest segment does.
  double cx0, cy0, cx1, cy1;
  cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
  for (const auto& s : shape.strokes.value()) {
    if (s.width <= 0 || s.alpha <= 0) continue;
    const double r = s.width / 2 + 1;
    auto reaches = [&](double ax, double ay, double bx, double by) {
      return std::max(ax, bx) + r > cx0 && std::min(ax, bx) - r < cx1 && std::max(ay, by) + r > cy0 &&
             std::min(ay, by) - r < cy1;
    };
    cairo_new_path(cr);
    // A point with no line from it draws nothing: a finger that touches and lifts leaves no dot.
    bool started = false, penDown = false;  // penDown: the path is at the previous point
    double px = 0, py = 0;
    for (const auto& st : s.steps) {
      if (st.move || !started) {
        penDown = false;
      } else if (reaches(px, py, st.x, st.y)) {
        if (!penDown) cairo_move_to(cr, px, py);
        cairo_line_to(cr, st.x, st.y);
        penDown = true;
      } else {
        penDown = false;
      }
      px = st.x, py = st.y;
      started = true;
    }
    setColor(cr, s.color, std::clamp(s.alpha, 0.0, 1.0));
    cairo_set_line_width(cr, s.width);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// A Cairo surface over a bitmap's pixels, or null when it holds no whole image. Cairo only
// reads the pixels, though its API takes them writable.
cairo_surface_t* readSurface(const Bitmap* bm) {
  const Pixels* px = bm ? bm->pixels.value().get() : nullptr;
  if (!px || px->width <= 0 || px->height <= 0 ||
      px->argb.size() < static_cast<std::size_t>(px->width) * static_cast<std::size_t>(px->height))
    return nullptr;
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(px->argb.data()));
  return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, px->width, px->height, px->width * 4);
}

// A mask is scaled to the display with the nearest of its pixels: a rubbed cover of the
// scratch card at a tablet's size would otherwise cost a filtered pass over every pixel of
// the frame each time it changes.
void paintBitmap(cairo_t* cr, const Bitmap& bm, bool asMask) {
  cairo_surface_t* s = readSurface(&bm);
  if (!s) return;
  const Pixels* px = bm.pixels.value().get();
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), asMask ? CAIRO_FILTER_FAST : CAIRO_FILTER_GOOD);
  cairo_rectangle(cr, 0, 0, px->width, px->height);
  cairo_fill(cr);
  cairo_surface_destroy(s);
}

content::ArtKind resolveKind(const DisplayObject& o, const content::ClipClass* cc) {
  content::ArtKind k = cc ? cc->art.kind : content::ArtKind::Auto;
  if (k != content::ArtKind::Auto) return k;
  if (o.kind() == content::Kind::Button) return content::ArtKind::Button;
  if (cc && !cc->children.empty()) return content::ArtKind::None;
  return content::ArtKind::Box;
}

// Words drawn with pictures: dark on the paper and on the light cards they stand on.
constexpr std::uint32_t kWordInk = 0x3A2E22;
constexpr std::uint32_t kOutline = 0x4A3F35;

// The word beneath a picture: its box and its size. An Arabic line of the Naskh face stands
// about 1.8 times its size, so a box of 34 keeps the word at 18 px or more on the stage.
double wordHeight(double h) { return std::clamp(h * 0.28, 34.0, 60.0); }
double wordSize(double wordH) { return wordH * 0.55; }

// What an object's art is in its current state.
struct ResolvedArt {
  content::ArtKind kind = content::ArtKind::Box;
  std::string label;  // the caption or state text; for pictures, empty when they have no word
  std::uint32_t color = 0;
  const content::Look* look = nullptr;
  const content::ClipClass* cc = nullptr;
  int state = 1, states = 1;
  bool blank = false;
};

ResolvedArt resolveArt(const DisplayObject& o) {
  ResolvedArt a;
  const auto* clip = dynamic_cast<const Clip*>(&o);
  a.cc = clip ? clip->clipClass() : nullptr;
  a.state = clip ? clip->state() : 1;
  a.states = clip ? clip->totalStates() : 1;
  a.kind = resolveKind(o, a.cc);
  a.blank = a.cc && a.cc->art.blank.count(a.state);
  const bool picture = a.kind == content::ArtKind::Emoji || a.kind == content::ArtKind::Swatch;
  if (picture) {
    // A picture shows its own word or none: never its name.
    a.label = o.caption.value();
  } else {
    a.label = !o.caption->empty() ? o.caption.value() : o.name->empty() ? o.cls : o.name.value();
    // A clip that shows its own children (an arrow with its neighbour's numeral) needs no name on it.
    if (o.caption->empty() && a.cc && !a.cc->children.empty()) a.label.clear();
  }
  if (a.cc) {
    if (auto it = a.cc->art.stateText.find(a.state); it != a.cc->art.stateText.end()) a.label = it->second;
    a.look = a.cc->art.look(a.state);
  }
  if (picture && a.label.find_first_not_of(' ') == std::string::npos) a.label.clear();
  a.color = a.cc && a.cc->art.color ? a.cc->art.color : classColor(o.cls.empty() ? a.label : o.cls);
  return a;
}

// Where COUNT copies of an emoji stand in BOX: in rows from the right, as large as they fit
// the box together. Drawing and the art's bounds both read it.
struct EmojiCells {
  int count = 1, cols = 1;
  double size = 0, x0 = 0, y0 = 0, pad = 0;
  TextBox cell(int i) const {
    const int col = cols - 1 - i % cols, row = i / cols;
    return {x0 + col * size + pad, y0 + row * size + pad, size - 2 * pad, size - 2 * pad};
  }
};

EmojiCells emojiCells(int count, const TextBox& box) {
  EmojiCells e;
  e.count = std::clamp(count, 1, 100);
  for (int c = 1; c <= e.count; ++c) {
    const int rows = (e.count + c - 1) / c;
    const double size = std::min(box.width / c, box.height / rows);
    if (size > e.size) e.size = size, e.cols = c;
  }
  const int rows = (e.count + e.cols - 1) / e.cols;
  e.x0 = box.x + (box.width - e.cols * e.size) / 2, e.y0 = box.y + (box.height - rows * e.size) / 2;
  e.pad = e.count > 1 ? e.size * 0.06 : 0;
  return e;
}

void paintEmojis(cairo_t* cr, const std::string& emoji, int count, const TextBox& box) {
  const EmojiCells e = emojiCells(count, box);
  for (int i = 0; i < e.count; ++i) drawEmoji(cr, emoji, e.cell(i));
}

// A thing of one colour inside BOX, outlined so that a pale colour still shows on the paper.
void paintSwatch(cairo_t* cr, std::uint32_t color, int shape, const TextBox& box) {
  const double s = std::min(box.width, box.height) * 0.92;
  if (s <= 0) return;
  const double cx = box.x + box.width / 2, cy = box.y + box.height / 2;
  const double line = std::max(1.5, s * 0.03);
  cairo_save(cr);
  cairo_new_path(cr);
  switch (shape) {
    case 1: {  // a balloon on its string, all of it inside the box
      const double rx = s * 0.26, ry = s * 0.3, by = cy - s * 0.16;
      cairo_move_to(cr, cx, by + ry);
      cairo_curve_to(cr, cx - s * 0.07, by + ry + s * 0.1, cx + s * 0.07, by + ry + s * 0.2, cx, by + ry + s * 0.32);
      setColor(cr, kOutline);
      cairo_set_line_width(cr, line);
      cairo_stroke(cr);
      cairo_save(cr);
      cairo_translate(cr, cx, by);
      cairo_scale(cr, rx, ry);
      cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
      cairo_restore(cr);
      cairo_move_to(cr, cx - s * 0.04, by + ry + s * 0.05);
      cairo_line_to(cr, cx + s * 0.04, by + ry + s * 0.05);
      cairo_line_to(cr, cx, by + ry - s * 0.01);
      cairo_close_path(cr);
      setColor(cr, color);
      cairo_fill_preserve(cr);
      setColor(cr, kOutline);
      cairo_stroke(cr);
      // Its shine.
      cairo_save(cr);
      cairo_translate(cr, cx - rx * 0.4, by - ry * 0.45);
      cairo_scale(cr, rx * 0.18, ry * 0.22);
      cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
      cairo_restore(cr);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
      cairo_fill(cr);
      break;
    }
    case 2: {  // a splash of paint: a blot with drops around it, outlined as one
      struct Drop {
        double angle, dist, r;
      };
      static constexpr Drop kDrops[] = {{0.0, 0.0, 0.3},   {0.3, 0.26, 0.14}, {1.2, 0.28, 0.12}, {2.0, 0.25, 0.15},
                                        {2.9, 0.27, 0.12}, {3.8, 0.26, 0.14}, {4.6, 0.28, 0.12}, {5.5, 0.25, 0.13},
                                        {0.8, 0.43, 0.05}, {2.5, 0.43, 0.045}, {4.2, 0.42, 0.05}, {5.9, 0.44, 0.04}};
      auto blot = [&] {
        for (const Drop& d : kDrops) {
          cairo_new_sub_path(cr);
          cairo_arc(cr, cx + std::cos(d.angle) * d.dist * s, cy + std::sin(d.angle) * d.dist * s, d.r * s, 0,
                    2 * std::numbers::pi);
        }
      };
      blot();
      setColor(cr, kOutline);
      cairo_set_line_width(cr, 2 * line);
      cairo_stroke(cr);
      blot();
      setColor(cr, color);
      cairo_fill(cr);
      break;
    }
    default: {  // a round patch
      cairo_arc(cr, cx, cy, s * 0.45, 0, 2 * std::numbers::pi);
      setColor(cr, color);
      cairo_fill_preserve(cr);
      setColor(cr, kOutline);
      cairo_set_line_width(cr, line);
      cairo_stroke(cr);
      break;
    }
  }
  cairo_restore(cr);
}

// What this reads of the object must be in paintCachedArt's key, or the cache shows stale art.
void paintClipArt(cairo_t* cr, const DisplayObject& o) {
  const double w = o.width, h = o.height;
  if (w <= 0 || h <= 0) return;
  const ResolvedArt a = resolveArt(o);
  if (a.blank) return;
  const std::string& label = a.label;
  const std::uint32_t color = a.color;
  const double r = std::min(w, h) * 0.25;

  switch (a.kind) {
    case content::ArtKind::None:
      return;
    case content::ArtKind::Button: {
      roundedRect(cr, 1, 1, w - 2, h - 2, r);
      setColor(cr, color);
      cairo_fill_preserve(cr);
      setColor(cr, darker(color, 0.6));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      // A caption keeps a margin of its button on every side.
      drawText(cr, label, {w * 0.06, h * 0.12, w * 0.88, h * 0.76}, std::min(28.0, std::max(18.0, h * 0.4)),
               darker(color, 0.25), true);
      return;
    }
    case content::ArtKind::Emoji:
    case content::ArtKind::Swatch: {
      const double wordH = label.empty() ? 0 : wordHeight(h);
      const TextBox art{0, 0, w, h - wordH};
      if (a.look && a.kind == content::ArtKind::Emoji) paintEmojis(cr, a.look->emoji, a.look->count, art);
      if (a.look && a.kind == content::ArtKind::Swatch) paintSwatch(cr, a.look->color, a.look->shape, art);
      if (!label.empty()) drawText(cr, label, {0, h - wordH, w, wordH}, wordSize(wordH), kWordInk, true);
      return;
    }
    case content::ArtKind::Picture: {
      roundedRect(cr, 0, 0, w, h, std::min(w, h) * 0.4);
      setColor(cr, color);
      cairo_fill(cr);
      drawText(cr, label, {w * 0.1, h * 0.1, w * 0.8, h * 0.8}, 26, darker(color, 0.3), true);
      return;
    }
    case content::ArtKind::Verse: {
      // A light page with a thin frame, so the dark text and its marks read on any screen.
      const std::uint32_t page = a.cc && a.cc->art.color ? a.cc->art.color : 0xFBF5E6;
      roundedRect(cr, 1, 1, w - 2, h - 2, std::min(w, h) * 0.08);
      setColor(cr, page);
      cairo_fill_preserve(cr);
      setColor(cr, 0x2F6B4F);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      drawVerse(cr, label, {w * 0.06, h * 0.06, w * 0.88, h * 0.88}, 44, 0x1E1A14);
      return;
    }
    case content::ArtKind::Fill: {
      cairo_rectangle(cr, 0, 0, w, h);
      setColor(cr, color);
      cairo_fill(cr);
      return;
    }
    case content::ArtKind::Glyph: {
      drawText(cr, label, {0, 0, w, h}, h, darker(color, 0.35), true);
      return;
    }
    case content::ArtKind::Box:
    case content::ArtKind::Auto: {
      roundedRect(cr, 1, 1, w - 2, h - 2, std::min(r, 10.0));
      setColor(cr, color, 0.35);
      cairo_fill_preserve(cr);
      setColor(cr, darker(color, 0.6));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      const std::uint32_t ink = darker(color, 0.3);
      if (a.states > 1) {
        drawText(cr, label, {2, 2, w - 4, h * 0.55}, 18, ink, true);
        drawText(cr, std::to_string(a.state) + "/" + std::to_string(a.states), {2, h * 0.55, w - 4, h * 0.43}, 18, ink);
      } else {
        drawText(cr, label, {2, 2, w - 4, h - 4}, 18, ink, true);
      }
      return;
    }
  }
}

void paintArt(cairo_t* cr, const DisplayObject& o, bool asMask = false) {
  switch (o.kind()) {
    case content::Kind::Shape:
      if (auto* s = dynamic_cast<const Shape*>(&o)) return paintStrokes(cr, *s);
      return paintClipArt(cr, o);
    case content::Kind::Bitmap:
      if (auto* b = dynamic_cast<const Bitmap*>(&o)) return paintBitmap(cr, *b, asMask);
      return paintClipArt(cr, o);
    case content::Kind::Text:
      if (auto* t = dynamic_cast<const TextField*>(&o)) {
        const TextBox box{0, 0, o.width, o.height};
        const double size = std::max(12.0, o.height * 0.6);
        if (t->runs.value().empty())
          drawText(cr, t->text.value(), box, size, 0x202020);
        else
          drawRuns(cr, t->runs.value(), box, size, 0x202020);
      }
      return;
    case content::Kind::Clip:
    case content::Kind::Button:
      return paintClipArt(cr, o);
  }
}

bool usableScale(double s) { return std::isfinite(s) && s != 0; }

// The pixels of a mask that is a bare bitmap (no children, tint, alpha or mask of its own),
// placed as it lies in the masked object's space, when they meet the device one to one (a
// whole-pixel offset, unscaled and unturned); null for any other mask.
cairo_pattern_t* bitmapMask(cairo_t* cr, const DisplayObject& m) {
  if (!m.children().empty() || m.mask.value() || m.tint->strength > 0 || m.alpha != 1 || !usableScale(m.scaleX) ||
      !usableScale(m.scaleY) || !std::isfinite(m.x) || !std::isfinite(m.y) || !std::isfinite(m.rotation))
    return nullptr;
  const auto* bm = dynamic_cast<const Bitmap*>(&m);
  if (!bm) return nullptr;
  cairo_matrix_t place, ctm, device;
  cairo_matrix_init_translate(&place, m.x, m.y);
  if (m.rotation != 0) cairo_matrix_rotate(&place, m.rotation * std::numbers::pi / 180);
  cairo_matrix_scale(&place, m.scaleX, m.scaleY);
  cairo_get_matrix(cr, &ctm);
  cairo_matrix_multiply(&device, &place, &ctm);  // the mask's pixels to the device's
  if (device.xx != 1 || device.yy != 1 || device.xy != 0 || device.yx != 0 || device.x0 != std::floor(device.x0) ||
      device.y0 != std::floor(device.y0))
    return nullptr;
  cairo_surface_t* s = readSurface(bm);
  if (!s) return nullptr;
  cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
  cairo_surface_destroy(s);  // the pattern holds it
  cairo_matrix_invert(&place);  // the pattern's matrix maps the object's space to the pixels
  cairo_pattern_set_matrix(p, &place);
  cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
  return p;
}

void paint(cairo_t* cr, const DisplayObject& o, bool asMask, int depth, PaintCache* cache = nullptr);

// What masks with MASK: its pixels where they meet the device one to one, else the mask drawn
// into a group at the device's resolution (Cairo has no quick way to scale a mask while it
// masks, only while it draws).
cairo_pattern_t* maskPattern(cairo_t* cr, const DisplayObject& mask, int depth) {
  if (cairo_pattern_t* m = bitmapMask(cr, mask)) return m;
  cairo_push_group(cr);
  paint(cr, mask, true, depth + 1);
  return cairo_pop_group(cr);
}

// The colour of an object whose whole art is one flat fill of its box, shown now; nothing for
// any other.
std::optional<std::uint32_t> bareFill(const DisplayObject& o) {
  const auto* clip = dynamic_cast<const Clip*>(&o);
  const content::ClipClass* cc = clip ? clip->clipClass() : nullptr;
  if (!cc || cc->art.kind != content::ArtKind::Fill || cc->art.blank.count(clip->state()) || o.width <= 0 ||
      o.height <= 0)
    return std::nullopt;
  return cc->art.color ? cc->art.color : classColor(o.cls);
}

// A stroke layer drawn as it is: a shape of its own, at its parent's origin, unscaled, opaque.
bool plainStroke(const DisplayObject& o) {
  return o.kind() == content::Kind::Shape && dynamic_cast<const Shape*>(&o) && o.visible && o.alpha == 1 &&
         o.x == 0 && o.y == 0 && o.scaleX == 1 && o.scaleY == 1 && o.rotation == 0 && o.tint->strength == 0 &&
         !o.mask.value() && o.children().empty();
}

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xFF51AFD7ED558CCDull;
}

// What a stroke layer draws, as one number: which shape, at which of its revisions. Nothing
// reads its points.
std::uint64_t strokeHash(const Shape& s) { return mix(s.serial(), s.ownRevision()); }

}  // namespace

struct PaintCache::Impl {
  struct Layer {
    cairo_surface_t* image = nullptr;  // device pixels of the target, once a stroke is kept
    bool placed = false;               // the device space below is known
    int width = 0, height = 0;
    cairo_matrix_t matrix{};
    std::vector<std::uint64_t> baked;  // the strokes drawn in the image, in order
    std::vector<std::uint64_t> last;   // every stroke as the frame before drew it
    bool used = false;
    void forget() {
      if (image) cairo_surface_destroy(image);
      image = nullptr;
      baked.clear();
    }
    ~Layer() { forget(); }
  };
  std::map<std::uint64_t, std::unique_ptr<Layer>> layers;  // by the object holding the strokes

  // A bitmap mask drawn at the target's resolution once, then again only where its pixels
  // change (a rub of the scratch card's cover): no mask is scaled anew each frame.
  struct ScaledMask {
    cairo_surface_t* image = nullptr;  // alpha only, the target's size
    int width = 0, height = 0;
    cairo_matrix_t matrix{};  // the masked object's space to the target's
    const Pixels* pixels = nullptr;
    std::uint64_t revision = 0, mask = 0;  // the pixels' revision, the mask's own
    bool used = false;
    ~ScaledMask() {
      if (image) cairo_surface_destroy(image);
    }
  };
  std::map<std::uint64_t, std::unique_ptr<ScaledMask>> masks;  // by the masked object

  // Clip art drawn once at the display's resolution and copied from then on: buttons, boxes,
  // pictures and glyphs with their text, which cost a fill, an outline and a text each time.
  // Found by what the art shows and where it falls between pixels, so art that looks the
  // same (the buttons every lesson screen has) is drawn once; the least used go first.
  struct Art {
    Art(std::string k, cairo_surface_t* i, std::size_t b) : key(std::move(k)), image(i), bytes(b) {}
    Art(const Art&) = delete;
    Art& operator=(const Art&) = delete;
    ~Art() { cairo_surface_destroy(image); }
    std::string key;
    cairo_surface_t* image;
    std::size_t bytes;
  };
  std::list<Art> art;  // the most lately used first
  std::unordered_map<std::string, std::list<Art>::iterator> artByKey;
  std::size_t artBytes = 0;
  static constexpr std::size_t kArtBytes = 16u << 20;
};

PaintCache::PaintCache() : impl(std::make_unique<Impl>()) {}
PaintCache::~PaintCache() = default;

void PaintCache::endFrame() {
  for (auto it = impl->masks.begin(); it != impl->masks.end();) {
    if (!it->second->used && !(tracker && tracker->reach(it->first))) {
      it = impl->masks.erase(it);
    } else {
      it->second->used = false;
      ++it;
    }
  }
  for (auto it = impl->layers.begin(); it != impl->layers.end();) {
    // A layer not drawn this frame (none of it was drawn again) is kept while it is shown.
    if (!it->second->used && !(tracker && tracker->reach(it->first))) {
      it = impl->layers.erase(it);
    } else {
      it->second->used = false;
      ++it;
    }
  }
}

namespace {

bool sameMatrix(const cairo_matrix_t& a, const cairo_matrix_t& b) {
  return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 && a.y0 == b.y0;
}

// Whether CR draws onto the frame's own pixels: inside a group (alpha, tint, mask) the device
// space is the group's, and nothing kept at the frame's resolution fits it.
bool drawingOnFrame(cairo_t* cr) {
  cairo_surface_t* target = cairo_get_target(cr);
  return cairo_get_group_target(cr) == target && cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE;
}

// The mask of the object drawn at CR's matrix, from the cache: a pattern of the target's
// pixels, or null for a mask that is not a bare bitmap or a target that is a group.
cairo_pattern_t* scaledMask(cairo_t* cr, const DisplayObject& o, const DisplayObject& mask, int depth,
                            PaintCache& cache) {
  const auto* bm = dynamic_cast<const Bitmap*>(&mask);
  const Pixels* px = bm ? bm->pixels.value().get() : nullptr;
  if (!px || !mask.children().empty() || mask.mask.value() || mask.tint->strength > 0 || mask.alpha != 1) return nullptr;
  if (!drawingOnFrame(cr)) return nullptr;
  cairo_surface_t* target = cairo_get_target(cr);
  const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  auto& slot = cache.impl->masks[o.serial()];
  if (!slot) slot = std::make_unique<PaintCache::Impl::ScaledMask>();
  auto& sm = *slot;
  sm.used = true;
  const std::uint64_t own = mask.ownRevision() + mask.placed();
  std::optional<cairo_rectangle_int_t> redo;
  if (!sm.image || sm.width != w || sm.height != h || !sameMatrix(sm.matrix, m) || sm.pixels != px || sm.mask != own) {
    if (sm.image) cairo_surface_destroy(sm.image);
    sm.image = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    sm.width = w, sm.height = h, sm.matrix = m, sm.pixels = px, sm.mask = own;
    redo = cairo_rectangle_int_t{0, 0, w, h};
  } else if (sm.revision != px->revision) {
    redo = cairo_rectangle_int_t{0, 0, w, h};
    if (auto area = px->changedSince(sm.revision)) {
      // Where the changed pixels lie on the target.
      cairo_matrix_t place = m;
      cairo_matrix_translate(&place, mask.x, mask.y);
      if (mask.rotation != 0 && std::isfinite(mask.rotation)) cairo_matrix_rotate(&place, mask.rotation * std::numbers::pi / 180);
      cairo_matrix_scale(&place, mask.scaleX, mask.scaleY);
      double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
      for (double x : {double(area->x), double(area->x + area->width)})
        for (double y : {double(area->y), double(area->y + area->height)}) {
          double dx = x, dy = y;
          cairo_matrix_transform_point(&place, &dx, &dy);
          x0 = std::min(x0, dx), y0 = std::min(y0, dy), x1 = std::max(x1, dx), y1 = std::max(y1, dy);
        }
      const int ax = std::max(0, static_cast<int>(std::floor(std::max(x0, -1.0))) - 1);
      const int ay = std::max(0, static_cast<int>(std::floor(std::max(y0, -1.0))) - 1);
      const int bx = std::min(w, static_cast<int>(std::ceil(std::min(x1, w + 1.0))) + 1);
      const int by = std::min(h, static_cast<int>(std::ceil(std::min(y1, h + 1.0))) + 1);
      redo = cairo_rectangle_int_t{ax, ay, std::max(0, bx - ax), std::max(0, by - ay)};
    }
  }
  sm.revision = px->revision;
  if (redo && redo->width > 0 && redo->height > 0) {
    cairo_t* c = cairo_create(sm.image);
    cairo_rectangle(c, redo->x, redo->y, redo->width, redo->height);
    cairo_clip(c);
    cairo_set_operator(c, CAIRO_OPERATOR_CLEAR);
    cairo_paint(c);
    cairo_set_operator(c, CAIRO_OPERATOR_OVER);
    cairo_set_matrix(c, &m);
    paint(c, mask, true, depth + 1);
    cairo_destroy(c);
  }
  cairo_pattern_t* p = cairo_pattern_create_for_surface(sm.image);
  cairo_pattern_set_matrix(p, &m);  // the object's space to the image's pixels
  cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
  return p;
}

// Draws the art of a clip from the cache; false when it is not such art, or the display turns
// or skews it (then it is drawn as it is).
bool paintCachedArt(cairo_t* cr, const DisplayObject& o, PaintCache& cache) {
  // Clip art is what clips and buttons draw, and what a shape or bitmap without its strokes
  // or pixels draws (an advert's strip, say).
  const bool clipArt = o.kind() == content::Kind::Clip || o.kind() == content::Kind::Button ||
                       (o.kind() == content::Kind::Shape && !dynamic_cast<const Shape*>(&o)) ||
                       (o.kind() == content::Kind::Bitmap && !dynamic_cast<const Bitmap*>(&o));
  if (!clipArt) return false;
  const auto* clip = dynamic_cast<const Clip*>(&o);
  const content::ClipClass* cc = clip ? clip->clipClass() : nullptr;
  const double w = o.width, h = o.height;
  if (w <= 0 || h <= 0 || !std::isfinite(w) || !std::isfinite(h)) return false;
  const content::ArtKind kind = resolveKind(o, cc);
  // A plain fill is one pass already; nothing is nothing.
  if (kind == content::ArtKind::Fill || kind == content::ArtKind::None || (cc && cc->art.blank.count(clip->state())))
    return false;
  if (!drawingOnFrame(cr)) return false;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) return false;
  const double ix = std::floor(m.x0), iy = std::floor(m.y0);
  const double fx = m.x0 - ix, fy = m.y0 - iy;
  const int iw = static_cast<int>(std::ceil(fx + w * m.xx)) + 1, ih = static_cast<int>(std::ceil(fy + h * m.yy)) + 1;
  if (iw > 4096 || ih > 4096) return false;
  std::string key;
  auto put = [&key](const void* p, std::size_t n) { key.append(static_cast<const char*>(p), n); };
  for (double d : {w, h, m.xx, m.yy, fx, fy}) put(&d, sizeof d);
  // The art as drawn, not the state it is drawn for: a clip whose states look alike (a
  // giraffe that only moves its note) keeps one image per look.
  const ResolvedArt a = resolveArt(o);
  put(&a.kind, sizeof a.kind);
  put(&a.color, sizeof a.color);
  const std::uint32_t page = a.cc ? a.cc->art.color : 0;
  put(&page, sizeof page);
  if (a.kind == content::ArtKind::Box || a.kind == content::ArtKind::Auto) {  // they show the state's number
    put(&a.state, sizeof a.state);
    put(&a.states, sizeof a.states);
  }
  if (a.look) {
    put(&a.look->count, sizeof a.look->count);
    put(&a.look->color, sizeof a.look->color);
    put(&a.look->shape, sizeof a.look->shape);
  }
  for (const std::string* t : {&a.label, a.look ? &a.look->emoji : &a.label}) {
    const std::size_t n = t->size();
    put(&n, sizeof n);
    key += *t;
  }
  auto& impl = *cache.impl;
  cairo_surface_t* image = nullptr;
  if (auto it = impl.artByKey.find(key); it != impl.artByKey.end()) {
    impl.art.splice(impl.art.begin(), impl.art, it->second);
    image = it->second->image;
  } else {
    image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
    cairo_t* c = cairo_create(image);
    cairo_translate(c, fx, fy);
    cairo_scale(c, m.xx, m.yy);
    paintClipArt(c, o);
    cairo_destroy(c);
    impl.art.emplace_front(key, image, static_cast<std::size_t>(iw) * ih * 4);
    impl.artByKey[key] = impl.art.begin();
    impl.artBytes += impl.art.front().bytes;
    while (impl.artBytes > PaintCache::Impl::kArtBytes && impl.art.size() > 1) {
      impl.artBytes -= impl.art.back().bytes;
      impl.artByKey.erase(impl.art.back().key);
      impl.art.pop_back();
    }
  }
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, image, ix, iy);
  cairo_paint(cr);
  cairo_restore(cr);
  return true;
}

// Draws a layer of strokes from the cache; false when it is no such layer or cannot be cached.
bool paintStrokeLayer(cairo_t* cr, const DisplayObject& o, int depth, PaintCache& cache) {
  const auto& kids = o.children();
  if (kids.empty() || !std::all_of(kids.begin(), kids.end(), [](const auto& c) { return plainStroke(*c); }))
    return false;
  if (!drawingOnFrame(cr)) return false;  // drawn as it is
  cairo_surface_t* target = cairo_get_target(cr);
  const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);

  auto& slot = cache.impl->layers[o.serial()];
  if (!slot) slot = std::make_unique<PaintCache::Impl::Layer>();
  auto& layer = *slot;
  layer.used = true;
  const bool sameSpace = layer.placed && layer.width == w && layer.height == h && sameMatrix(m, layer.matrix);

  std::vector<std::uint64_t> now;
  now.reserve(kids.size());
  for (const auto& c : kids) now.push_back(strokeHash(static_cast<const Shape&>(*c)));

  if (!sameSpace) {
    // A layer that moves or changes size is drawn as it is until it stays put for a frame.
    layer.forget();
    layer.placed = true;
    layer.width = w;
    layer.height = h;
    layer.matrix = m;
    layer.last = std::move(now);
    for (const auto& c : kids) paint(cr, *c, false, depth + 1);
    return true;
  }
  // The image holds a run of leading strokes as they still are, or it starts again.
  std::size_t k = 0;
  while (k < layer.baked.size() && k < now.size() && layer.baked[k] == now[k]) ++k;
  if (k < layer.baked.size()) {
    layer.forget();
    k = 0;
  }
  // Strokes that did not change since the frame before join the image; from the first that
  // did (the one being drawn) on, they are drawn as they are.
  std::size_t j = k;
  while (j < now.size() && j < layer.last.size() && layer.last[j] == now[j]) ++j;
  if (j > k) {
    if (!layer.image) layer.image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* bake = cairo_create(layer.image);
    cairo_set_matrix(bake, &m);
    for (std::size_t i = k; i < j; ++i) paint(bake, *kids[i], false, depth + 1);
    cairo_destroy(bake);
    layer.baked.insert(layer.baked.end(), now.begin() + static_cast<std::ptrdiff_t>(k),
                       now.begin() + static_cast<std::ptrdiff_t>(j));
  }
  layer.last = std::move(now);

  if (!layer.baked.empty()) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer.image, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  for (std::size_t i = layer.baked.size(); i < kids.size(); ++i) paint(cr, *kids[i], false, depth + 1);
  return true;
}

void paintChildren(cairo_t* cr, const DisplayObject& o, int depth, PaintCache* cache = nullptr) {
  if (cache && paintStrokeLayer(cr, o, depth, *cache)) return;
  for (const auto& c : o.children()) paint(cr, *c, false, depth + 1, cache);
}

// Whether what the object and its descendants draw misses what this frame draws again.
bool outOfReach(const DisplayObject& o, const PaintCache* cache) {
  if (!cache || !cache->tracker || !cache->clip) return false;
  const Box* r = cache->tracker->reach(o.serial());
  if (!r) return false;
  if (r->empty()) return true;
  const int x0 = static_cast<int>(std::floor(std::max(r->x0, -1e6))), y0 = static_cast<int>(std::floor(std::max(r->y0, -1e6)));
  const int x1 = static_cast<int>(std::ceil(std::min(r->x1, 1e6))), y1 = static_cast<int>(std::ceil(std::min(r->y1, 1e6)));
  const cairo_rectangle_int_t box{x0, y0, x1 - x0, y1 - y0};
  return cairo_region_contains_rectangle(cache->clip, &box) == CAIRO_REGION_OVERLAP_OUT;
}

void paint(cairo_t* cr, const DisplayObject& o, bool asMask, int depth, PaintCache* cache) {
  // A mask works even when hidden: hiding it is how art keeps it from showing itself.
  if ((!o.visible && !asMask) || depth > kMaxDepth || outOfReach(o, cache)) return;
  const double alpha = std::isfinite(o.alpha) ? std::clamp(o.alpha.value(), 0.0, 1.0) : 1.0;
  if (alpha <= 0 || !usableScale(o.scaleX) || !usableScale(o.scaleY) || !std::isfinite(o.x) || !std::isfinite(o.y))
    return;
  cairo_save(cr);
  cairo_translate(cr, o.x, o.y);
  if (o.rotation != 0 && std::isfinite(o.rotation)) cairo_rotate(cr, o.rotation * std::numbers::pi / 180);
  cairo_scale(cr, o.scaleX, o.scaleY);
  const DisplayObject* mask = o.mask.value().get() != &o ? o.mask.value().get() : nullptr;
  if (mask && alpha == 1 && o.tint->strength == 0 && o.children().empty()) {
    if (auto color = bareFill(o)) {
      // A flat fill goes through its mask onto the display in one pass, with no group of its
      // own; what the mask needs drawn is no larger than the fill's box.
      cairo_rectangle(cr, 0, 0, o.width, o.height);
      cairo_clip(cr);
      cairo_pattern_t* m = bitmapMask(cr, *mask);
      if (!m && cache) m = scaledMask(cr, o, *mask, depth, *cache);
      if (!m) m = maskPattern(cr, *mask, depth);
      setColor(cr, *color);
      cairo_mask(cr, m);
      cairo_pattern_destroy(m);
      cairo_restore(cr);
      return;
    }
  }
  const bool group = alpha < 1 || o.tint->strength > 0 || mask;
  if (group) {
    // A group is as large as the clip: art alone in its box needs no group larger than the box
    // (a little margin for outlines), which keeps many tinted stars cheap.
    const bool artOnly = o.children().empty() && !mask &&
                         (o.kind() == content::Kind::Clip || o.kind() == content::Kind::Button);
    if (artOnly && o.width > 0 && o.height > 0) {
      constexpr double kMargin = 2;
      cairo_rectangle(cr, -kMargin, -kMargin, o.width + 2 * kMargin, o.height + 2 * kMargin);
      cairo_clip(cr);
    }
    cairo_push_group(cr);
  }
  if (group || !cache || asMask || !paintCachedArt(cr, o, *cache)) paintArt(cr, o, asMask);
  paintChildren(cr, o, depth, group ? nullptr : cache);
  if (o.tint->strength > 0) {
    // ATOP with the tint at alpha s: colour = (1 - s) own + s tint, alpha unchanged.
    setColor(cr, o.tint->color, std::clamp(o.tint->strength, 0.0, 1.0));
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  if (mask) {
    cairo_pattern_t* m = maskPattern(cr, *mask, depth);
    cairo_pop_group_to_source(cr);
    if (alpha < 1) cairo_push_group(cr);
    cairo_mask(cr, m);
    if (alpha < 1) {
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, alpha);
    }
    cairo_pattern_destroy(m);
  } else if (group) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
}

}  // namespace

void paintObject(cairo_t* cr, const DisplayObject& obj, PaintCache* cache) { paint(cr, obj, false, 0, cache); }

std::string describeArt(const DisplayObject& obj) {
  auto hex = [](std::uint32_t c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", c & 0xFFFFFF);
    return std::string(buf);
  };
  if (auto* t = dynamic_cast<const TextField*>(&obj)) {
    std::string text = t->text.value();
    for (const auto& r : t->runs.value()) text += r.text;
    return "kind=glyph text=" + text;
  }
  if (obj.kind() == content::Kind::Bitmap || obj.kind() == content::Kind::Shape) return "kind=shape";
  const ResolvedArt a = resolveArt(obj);
  if (a.blank) return "kind=shape";
  if (a.kind == content::ArtKind::None) {
    // A clip made of its children shows what the first of them that is a picture shows.
    for (const auto& child : obj.children()) {
      if (!child->visible) continue;
      std::string d = describeArt(*child);
      if (d != "kind=shape") return d;
    }
    return "kind=shape";
  }
  switch (a.kind) {
    case content::ArtKind::Emoji:
      return "kind=emoji glyph=" + (a.look ? a.look->emoji : std::string()) +
             " count=" + std::to_string(a.look ? a.look->count : 0) + " text=" + a.label;
    case content::ArtKind::Swatch:
      return "kind=swatch color=" + hex(a.look ? a.look->color : 0) + " text=" + a.label;
    case content::ArtKind::Verse:
      return "kind=verse surah=" + std::to_string(a.cc->art.surah) + " verse=" + std::to_string(a.cc->art.verse);
    case content::ArtKind::Glyph:
      return "kind=glyph text=" + a.label;
    default:
      return "kind=shape";
  }
}

Box artBounds(const DisplayObject& o) {
  switch (o.kind()) {
    case content::Kind::Shape:
      if (const auto* s = dynamic_cast<const Shape*>(&o)) {
        Box out;
        for (const auto& st : s->strokes.value()) {
          if (st.width <= 0 || st.alpha <= 0) continue;
          const double r = st.width / 2 + 1;  // round ends and joins reach half the width
          for (const auto& p : st.steps) out.join({p.x - r, p.y - r, p.x + r, p.y + r});
        }
        return out;
      }
      break;
    case content::Kind::Bitmap:
      if (const auto* b = dynamic_cast<const Bitmap*>(&o)) {
        const Pixels* px = b->pixels.value().get();
        return px ? Box{0, 0, static_cast<double>(px->width), static_cast<double>(px->height)} : Box{};
      }
      break;
    default:
      break;
  }
  const double w = o.width, h = o.height;
  if (!(w > 0 && h > 0)) return {};
  const ResolvedArt a = resolveArt(o);
  if (a.blank || a.kind == content::ArtKind::None) return {};
  if (a.kind == content::ArtKind::Emoji || a.kind == content::ArtKind::Swatch) {
    // A picture covers only its cells (or its thing, centred) and the row of its word: a
    // figure of one emoji in a box made for twenty damages no more than the one.
    const double wordH = a.label.empty() ? 0 : wordHeight(h);
    Box out;
    if (!a.label.empty()) out.join({0, h - wordH, w, h});
    const TextBox art{0, 0, w, h - wordH};
    if (a.look && a.kind == content::ArtKind::Emoji && !a.look->emoji.empty()) {
      const EmojiCells e = emojiCells(a.look->count, art);
      for (int i = 0; i < e.count; ++i) {
        const TextBox c = e.cell(i);
        out.join({c.x, c.y, c.x + c.width, c.y + c.height});
      }
    } else if (a.look && a.kind == content::ArtKind::Swatch) {
      const double side = std::min(art.width, art.height);
      out.join({(w - side) / 2, (art.height - side) / 2, (w + side) / 2, (art.height + side) / 2});
    }
    return out;
  }
  // Every other art (fills, outlines, text) keeps to its box: text is clipped to it.
  return {0, 0, w, h};
}

void paintContent(cairo_t* cr, const DisplayObject& obj) {
  paintArt(cr, obj);
  paintChildren(cr, obj, 0);
}

}  // namespace lawha::render

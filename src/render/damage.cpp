// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/damage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/paint.h"

namespace lawha::render {

namespace {

constexpr int kMaxDepth = 64;  // as deep as drawing goes
// Beyond this many rectangles a frame redraws the box around them all: each costs a pass.
constexpr std::size_t kMaxRects = 16;

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xFF51AFD7ED558CCDull;
}

bool sameMatrix(const cairo_matrix_t& a, const cairo_matrix_t& b) {
  return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 && a.y0 == b.y0;
}

// The box on the frame around a box of an object's space.
Box onFrame(const Box& local, const cairo_matrix_t& m) {
  if (local.empty()) return {};
  Box out{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (double x : {local.x0, local.x1})
    for (double y : {local.y0, local.y1}) {
      double dx = x, dy = y;
      cairo_matrix_transform_point(&m, &dx, &dy);
      out.x0 = std::min(out.x0, dx), out.y0 = std::min(out.y0, dy);
      out.x1 = std::max(out.x1, dx), out.y1 = std::max(out.y1, dy);
    }
  // A pixel an edge only grazes is still smoothed.
  return {out.x0 - 1, out.y0 - 1, out.x1 + 1, out.y1 + 1};
}

cairo_matrix_t placed(const DisplayObject& o, const cairo_matrix_t& parent) {
  cairo_matrix_t m = parent;
  cairo_matrix_translate(&m, o.x, o.y);
  if (o.rotation != 0 && std::isfinite(o.rotation)) cairo_matrix_rotate(&m, o.rotation * std::numbers::pi / 180);
  cairo_matrix_scale(&m, o.scaleX, o.scaleY);
  return m;
}

bool drawable(const DisplayObject& o) {
  const double a = o.alpha;
  return o.visible && !(std::isfinite(a) && a <= 0) && std::isfinite(o.scaleX) && o.scaleX != 0 &&
         std::isfinite(o.scaleY) && o.scaleY != 0 && std::isfinite(o.x) && std::isfinite(o.y);
}

// Every revision under a mask, itself included: what it masks with.
std::uint64_t treeRevision(const DisplayObject& o, int depth) {
  std::uint64_t h = mix(mix(o.serial(), o.ownRevision()), o.placed());
  if (const auto* bm = dynamic_cast<const Bitmap*>(&o); bm && bm->pixels.value())
    h = mix(h, bm->pixels.value()->revision);
  if (depth < kMaxDepth) {
    if (const DisplayObject* m = o.mask.value().get(); m && m != &o) h = mix(h, treeRevision(*m, depth + 1));
    for (const auto& c : o.children()) h = mix(h, treeRevision(*c, depth + 1));
  }
  return h;
}

// A mask that is a bitmap alone: its pixels are followed apart, so that a rub damages only
// where it rubbed.
const Bitmap* bareBitmapMask(const DisplayObject& o) {
  const DisplayObject* m = o.mask.value().get();
  if (!m || m == &o || !m->children().empty() || m->mask.value()) return nullptr;
  return dynamic_cast<const Bitmap*>(m);
}

Box areaBox(const Pixels::Area& a) {
  return {static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(a.x + a.width),
          static_cast<double>(a.y + a.height)};
}

// The box of a shape's steps from step FROM of stroke FIRST on.
Box stepsBox(const Shape& s, std::size_t first, std::size_t from) {
  Box out;
  const auto& all = s.strokes.value();
  for (std::size_t i = first; i < all.size(); ++i) {
    const auto& st = all[i];
    if (st.width <= 0 || st.alpha <= 0) continue;
    const double r = st.width / 2 + 1;
    for (std::size_t k = i == first ? from : 0; k < st.steps.size(); ++k)
      out.join({st.steps[k].x - r, st.steps[k].y - r, st.steps[k].x + r, st.steps[k].y + r});
  }
  return out;
}

}  // namespace

void Box::join(const Box& b) {
  if (b.empty()) return;
  if (empty()) {
    *this = b;
    return;
  }
  x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0), x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
}

const Box* DamageTracker::reach(std::uint64_t serial) const {
  auto it = seen_.find(serial);
  return it == seen_.end() || it->second.walk != walks_ ? nullptr : &it->second.reach;
}

void DamageTracker::damage(const Box& b) {
  if (!b.empty()) damage_.push_back(b);
}

void DamageTracker::walk(const DisplayObject& o, const cairo_matrix_t& parent, std::uint64_t inherited, int depth) {
  if (depth > kMaxDepth || !drawable(o)) return;
  const cairo_matrix_t m = placed(o, parent);
  const auto* shape = o.kind() == content::Kind::Shape ? dynamic_cast<const Shape*>(&o) : nullptr;
  const auto* bitmap = o.kind() == content::Kind::Bitmap ? dynamic_cast<const Bitmap*>(&o) : nullptr;
  const Bitmap* bareMask = bareBitmapMask(o);
  const Pixels* maskPx = bareMask ? bareMask->pixels.value().get() : nullptr;
  const DisplayObject* mask = o.mask.value().get() != &o ? o.mask.value().get() : nullptr;

  auto [at, added] = seen_.try_emplace(o.serial());
  Seen& s = at->second;
  Seen before = s;
  s.walk = walks_;
  s.own = o.ownRevision();
  s.placed = o.placed();
  s.inherited = inherited;
  s.matrix = m;
  // A bare bitmap mask's own revision (its place, its pixels' owner) is part of the mask's
  // key; its pixels' revision is kept apart.
  s.mask = !mask ? 0 : bareMask ? mix(bareMask->ownRevision(), bareMask->placed()) : treeRevision(*mask, depth + 1);
  s.maskPixelsOf = maskPx;
  s.maskPixels = maskPx ? static_cast<std::uint64_t>(maskPx->revision) : 0;
  s.pixels = bitmap && bitmap->pixels.value() ? static_cast<std::uint64_t>(bitmap->pixels.value()->revision) : 0;
  if (shape) {
    s.additions = shape->additions();
    s.strokeChanges = shape->strokes.changes();
    s.strokes = shape->strokes->size();
    s.lastSteps = s.strokes ? shape->strokes->back().steps.size() : 0;
  }

  const bool same = !added && before.own == s.own && before.placed == s.placed && before.inherited == s.inherited &&
                    before.mask == s.mask && before.maskPixelsOf == s.maskPixelsOf && sameMatrix(before.matrix, m);
  // A stroke that only grew: what it drew is all still there.
  const std::uint64_t grew = s.strokeChanges - before.strokeChanges;
  const bool onlyGrew = shape && !added && grew > 0 && grew == s.additions - before.additions &&
                        s.own - before.own == grew && before.placed == s.placed && before.inherited == s.inherited &&
                        before.mask == s.mask && sameMatrix(before.matrix, m) && s.strokes >= before.strokes;
  if (onlyGrew) {
    const std::size_t first = before.strokes ? before.strokes - 1 : 0;
    const std::size_t from = before.strokes && before.lastSteps ? before.lastSteps - 1 : 0;
    const Box grown = stepsBox(*shape, first, from);
    s.local.join(grown);
    damage(onFrame(grown, m));
  } else if (!same || added) {
    s.local = artBounds(o);
  }
  s.art = onFrame(s.local, m);
  s.shape = shape != nullptr;
  if (shape && (added || !same)) ++strokeChanges_;

  if (added) {
    damage(s.art);
  } else if (!same && !onlyGrew) {
    damage(before.art);
    damage(s.art);
  } else {
    // Unchanged but for pixels: where they changed, or all of it when that is not known.
    if (bitmap && s.pixels != before.pixels) {
      const auto area = bitmap->pixels.value()->changedSince(before.pixels);
      damage(area ? onFrame(areaBox(*area), m) : s.art);
    }
    if (maskPx && s.maskPixels != before.maskPixels) {
      const auto area = maskPx->changedSince(before.maskPixels);
      Box b = s.art;
      if (area) {
        const Box inMask = onFrame(areaBox(*area), placed(*bareMask, m));
        b = {std::max(b.x0, inMask.x0), std::max(b.y0, inMask.y0), std::min(b.x1, inMask.x1), std::min(b.y1, inMask.y1)};
      }
      damage(b);
    }
  }

  s.reach = s.art;
  // What the children draw depends on this object's own state too (its alpha, tint, mask).
  const std::uint64_t passed = mix(mix(inherited, s.own), s.mask);
  for (const auto& c : o.children()) {
    walk(*c, m, passed, depth + 1);
    if (const Box* r = reach(c->serial())) s.reach.join(*r);  // s stays: the map's elements do not move
  }
}

std::vector<cairo_rectangle_int_t> DamageTracker::update(const DisplayObject& root, const cairo_matrix_t& matrix,
                                                         int width, int height) {
  ++walks_;
  damage_.clear();
  const bool first = !walked_;
  walk(root, matrix, 0, 0);
  walked_ = true;
  for (auto it = seen_.begin(); it != seen_.end();) {
    if (it->second.walk != walks_) {
      damage(it->second.art);  // taken away, hidden, or out of drawing's reach
      if (it->second.shape) ++strokeChanges_;
      it = seen_.erase(it);
    } else {
      ++it;
    }
  }
  if (first) damage_ = {Box{0, 0, static_cast<double>(width), static_cast<double>(height)}};

  std::vector<cairo_rectangle_int_t> out;
  auto whole = [&](const Box& b) -> std::optional<cairo_rectangle_int_t> {
    const int x0 = std::max(0, static_cast<int>(std::floor(std::max(b.x0, -1.0))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::max(b.y0, -1.0))));
    const int x1 = std::min(width, static_cast<int>(std::ceil(std::min(b.x1, width + 1.0))));
    const int y1 = std::min(height, static_cast<int>(std::ceil(std::min(b.y1, height + 1.0))));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return cairo_rectangle_int_t{x0, y0, x1 - x0, y1 - y0};
  };
  // One region: overlapping rectangles merge, and a rectangle inside another goes.
  cairo_region_t* region = cairo_region_create();
  for (const auto& b : damage_)
    if (auto r = whole(b)) cairo_region_union_rectangle(region, &*r);
  const int n = cairo_region_num_rectangles(region);
  if (static_cast<std::size_t>(n) > kMaxRects) {
    cairo_rectangle_int_t all;
    cairo_region_get_extents(region, &all);
    out.push_back(all);
  } else {
    for (int i = 0; i < n; ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(region, i, &r);
      out.push_back(r);
    }
  }
  cairo_region_destroy(region);
  return out;
}

}  // namespace lawha::render

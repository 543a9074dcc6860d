// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing display objects with Cairo: transforms, alpha, tint and masks, and the placeholder
// artwork each kind of object gets until drawn art replaces it.

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/display.h"
#include "render/damage.h"

namespace lawha::render {

// What drawing keeps from one frame to the next. Layers of strokes (an object whose children
// are all plain stroke shapes, as a writing board's) keep the strokes that did not change since
// the frame before drawn in one image, so a frame draws that image and only the strokes that
// still change. What a frame did not draw is dropped at its end.
class PaintCache {
 public:
  PaintCache();
  ~PaintCache();
  PaintCache(const PaintCache&) = delete;
  PaintCache& operator=(const PaintCache&) = delete;
  // Drops what belongs to objects no longer shown.
  void endFrame();

  // While set, drawing skips every object whose reach (as TRACKER last saw it) misses the
  // part of the frame drawn again, CLIP, in the frame's pixels: what cannot show costs nothing.
  const DamageTracker* tracker = nullptr;
  const cairo_region_t* clip = nullptr;

  struct Impl;
  std::unique_ptr<Impl> impl;
};

// The object in its parent's space: its position, scale, alpha, tint and mask, then its art
// and children. Invisible objects draw nothing.
void paintObject(cairo_t* cr, const DisplayObject& obj, PaintCache* cache = nullptr);

// The object's own art and its children in its local space, untransformed and untinted.
void paintContent(cairo_t* cr, const DisplayObject& obj);

// What the object shows in its current state, as the driver prints it: "kind=emoji glyph=G
// count=N text=T", "kind=swatch color=#RRGGBB text=T", "kind=verse surah=S verse=V",
// "kind=glyph text=T" or "kind=shape" (any other drawing). The text is the word or numeral
// drawn with it, empty when none.
std::string describeArt(const DisplayObject& obj);
// The box in the object's own space that its art (not its children) draws within.
Box artBounds(const DisplayObject& obj);

}  // namespace lawha::render

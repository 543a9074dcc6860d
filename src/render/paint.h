#pragma once
// Drawing display objects with Cairo: transforms, alpha, tint and masks, and the placeholder
// artwork each kind of object gets until drawn art replaces it.

#include <cairo.h>

#include "platform/display.h"

namespace lawha::render {

// The object in its parent's space: its position, scale, alpha, tint and mask, then its art
// and children. Invisible objects draw nothing.
void paintObject(cairo_t* cr, const DisplayObject& obj);

// The object's own art and its children in its local space, untransformed and untinted.
void paintContent(cairo_t* cr, const DisplayObject& obj);

}  // namespace lawha::render

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What changed on the display between two frames, in the frame's pixels. Each walk of the tree
// compares every object shown with what the walk before saw of it: its own revision, where it
// lies on the frame, what its ancestors make of it (their revisions), its mask. A changed object
// damages where it was and where it is; one added or taken away where it is or was; a stroke
// that only grew, the box of its new segments; a bitmap, or a mask, whose pixels changed in a
// known area, that area as it lies on the frame.

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/display.h"

namespace lawha::render {

// A box on the frame, in pixels: from (x0, y0) up to, not including, (x1, y1).
struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return !(x1 > x0 && y1 > y0); }
  void join(const Box& b);
};

class DamageTracker {
 public:
  // Walks ROOT as drawn through MATRIX (the stage's space to the frame's) onto a frame WIDTH x
  // HEIGHT, and returns the whole pixels that changed since the walk before (everything on the
  // first walk, or after forget()).
  std::vector<cairo_rectangle_int_t> update(const DisplayObject& root, const cairo_matrix_t& matrix, int width,
                                            int height);
  void forget() {
    seen_.clear();
    walked_ = false;
  }
  // Where an object shown at the last walk and its descendants draw on the frame; nothing for
  // an object that walk did not see (one that is hidden draws nothing).
  const Box* reach(std::uint64_t serial) const;
  // How many times a walk saw a stroke shape added, changed or taken away. A stroke's damage
  // can miss a few smoothed pixels of the frame drawn afresh, which a damaged frame shows for
  // the moment but nothing kept should build on.
  std::uint64_t strokeChanges() const { return strokeChanges_; }

 private:
  struct Seen {
    std::uint64_t walk = 0;       // the last walk that saw it
    std::uint64_t own = 0;        // its own revision
    std::uint64_t placed = 0;     // where among its siblings it was put
    std::uint64_t inherited = 0;  // its ancestors' revisions
    std::uint64_t mask = 0;       // its mask's revisions, but for a bare bitmap mask's pixels
    std::uint64_t maskPixels = 0;
    const Pixels* maskPixelsOf = nullptr;
    std::uint64_t pixels = 0;  // a bitmap's pixels' revision
    std::uint64_t additions = 0, strokeChanges = 0;
    std::size_t strokes = 0, lastSteps = 0;  // a shape's strokes, and the last one's steps
    cairo_matrix_t matrix{};
    Box local;  // its art in its own space
    Box art;    // its art on the frame
    Box reach;  // its art and its descendants' on the frame
    bool shape = false;
  };
  void walk(const DisplayObject& o, const cairo_matrix_t& parent, std::uint64_t inherited, int depth);
  void damage(const Box& b);

  std::unordered_map<std::uint64_t, Seen> seen_;
  std::uint64_t walks_ = 0;
  bool walked_ = false;
  std::uint64_t strokeChanges_ = 0;
  std::vector<Box> damage_;
};

}  // namespace lawha::render

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Comparing frames drawn two ways.

#include <cstdlib>

#include "platform/display.h"

namespace lawha {

// Pixels that differ by more than rounding (TOLERANCE steps of a channel), between two frames
// of one size (-1: sizes differ).
inline int differing(const Pixels& a, const Pixels& b, int tolerance = 1) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.argb.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      if (std::abs(int((a.argb[i] >> shift) & 0xFF) - int((b.argb[i] >> shift) & 0xFF)) > tolerance) {
        ++n;
        break;
      }
  return n;
}

}  // namespace lawha

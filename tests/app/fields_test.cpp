// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/fields.h"

#include <gtest/gtest.h>

#include <limits>

namespace lawha {
namespace {

// Assigns a table of doubles to an Int32 and reads each back: fractions drop, values past 32 bits
// wrap modulo 2^32, so 4294967297 gives 1, and NaN and infinity both give 0.
TEST(Int32Field, FractionsAreCutTowardZeroAndOddValuesNeverCrash) {
  struct {
    double in;
    std::int32_t out;
  } rows[] = {{2.9, 2},
              {-2.9, -2},
              {0.5, 0},
              {-0.5, 0},
              {2147483647.0, 2147483647},
              {2147483648.0, -2147483647 - 1},  // wraps as a 32-bit integer
              {4294967297.0, 1},
              {std::numeric_limits<double>::quiet_NaN(), 0},
              {std::numeric_limits<double>::infinity(), 0}};
  for (const auto& r : rows) {
    Int32 f;
    f = r.in;
    EXPECT_EQ(static_cast<std::int32_t>(f), r.out) << r.in;
  }
}

}  // namespace
}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace lawha {

// Draws use up the queued fractions in order before the seeded engine is touched, so a test can
// script its first results and the seed settles the rest.
RandomSource::RandomSource(std::uint64_t seed, std::vector<double> fractions) : engine_(seed) {
  queue(std::move(fractions));
}

void RandomSource::queue(std::vector<double> fractions) {
  for (double f : fractions) {
    // Keep every given fraction inside [0, 1) so no draw can fall outside its bound.
    if (!std::isfinite(f) || f < 0) f = 0;
    if (f >= 1) f = std::nextafter(1.0, 0.0);
    given_.push_back(f);
  }
}

double RandomSource::fraction() {
  if (!given_.empty()) {
    double f = given_.front();
    given_.pop_front();
    return f;
  }
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

int RandomSource::whole(int n) {
  if (n < 1) return 1;
  int v = static_cast<int>(std::ceil(n * fraction()));
  // For n = 6, a fraction of 0.5 gives 3; a fraction of 0 gives a ceiling of 0, which the clamp
  // lifts to 1.
  return std::clamp(v, 1, n);
}

int RandomSource::index(int n) {
  if (n < 1) return 0;
  int v = static_cast<int>(n * fraction());
  return std::clamp(v, 0, n - 1);
}

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one source of randomness: fractions given for a test first, then a seeded generator.

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace lawha {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 1, std::vector<double> fractions = {});
  void queue(std::vector<double> fractions);

  // A uniform fraction in [0, 1).
  double fraction();
  // A whole number 1..n: the ceiling of n times a fraction, never 0.
  int whole(int n);
  // A choice 0..n-1: the integer part of n times a fraction.
  int index(int n);

 private:
  std::mt19937_64 engine_;
  std::deque<double> given_;
};

}  // namespace lawha

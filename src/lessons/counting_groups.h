// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers lesson's counting groups: one clip class per number and picture style. The
// content builds the classes from this table and the counting code binds their wiring states.

#include <array>
#include <string>

namespace lawha::lessons {

// Picture styles in the order of the figure's states 2, 3 and 4.
enum class Style { Animal = 1, Plant = 2, Thing = 3 };

struct CountingGroup {
  int number;       // items G1..GN
  Style style;
  const char* cls;
  int wiring;       // the state at which the group stops and its items become tappable
  int waiting = 0;  // the state it waits at until its figure starts it; 0: it plays by itself
  int start = 0;    // the state its figure starts it at (only with a waiting state)
};

// 57 rows: every number in every style, but for Thing 6, 17 and 19.
const std::array<CountingGroup, 57>& countingGroups();
const CountingGroup* countingGroup(int number, Style style);

// The counting figure `Figure_1` of the screen of number n.
std::string figureClass(int number);

// The library sound that says the number n.
std::string numberWord(int n);

// Numerals as the digit clips draw them.
std::string arabicIndicDigits(int n);

}  // namespace lawha::lessons

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counting on the numbers screens: the counting figures start their groups, a group wires its
// items when its intro ends, a touch counts an item once and says its number, and the end of
// the number that completes the count brings praise, stars and the arrows.

#include <cstdint>
#include <memory>
#include <set>

#include "app/app_root.h"

namespace lawha::lessons {

class Counting {
 public:
  // `number` is the lesson's `The_Number`.
  Counting(AppRoot& root, const Int32& number);

  void fl_Graf(Event& e);

 private:
  void wire(Clip& group);
  // The end of a number sound; `group` is the group whose item it counted.
  void F_Endnumber(const std::weak_ptr<DisplayObject>& group);

  AppRoot& root_;
  const Int32& The_Number;
  std::set<std::uint64_t> counted_;  // items whose `Active` is false, by serial; only the group wired last
};

}  // namespace lawha::lessons

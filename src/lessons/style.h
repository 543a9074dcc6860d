// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture style of the lessons: the store "Rapor1" key `style`, the three style buttons and
// the per-frame style tick that keeps the buttons and the lesson's picture figure in step with
// the stored style. One lesson is one row; the numbers lesson and the first letter lesson each
// have their own row, handle and handler names over the one store.

#include <array>
#include <string>

#include "app/app_root.h"

namespace lawha::lessons {

struct StyleLesson {
  const char* figure;                   // the picture figure: state 2, 3 or 4 by style
  std::array<const char*, 3> handlers;  // tap handlers of style_Animal, style_Plant, style_Thing
  const char* tick;                     // the per-frame tick's handler id
};

inline constexpr StyleLesson kNumbersStyle{
    "Figure_1", {"fl_MouseClickHandler", "fl_MouseClickHandler2", "fl_MouseClickHandler3"}, "fl_style"};
inline constexpr StyleLesson kFirstLetterStyle{
    "Figure_2", {"f2_MouseClickHandler", "f2_MouseClickHandler2", "f2_MouseClickHandler3"}, "fl_style2"};

class PictureStyle {
 public:
  static constexpr std::array<const char*, 3> kStyles{"Animal", "Plant", "Thing"};
  static constexpr std::array<const char*, 3> kButtons{"style_Animal", "style_Plant", "style_Thing"};

  // `handle` is the lesson's own field that holds the open store.
  PictureStyle(AppRoot& root, const StyleLesson& lesson, StoreHandle& handle)
      : root_(root), lesson_(lesson), handle_(handle) {
    root_.claimHandlers({lesson_.handlers.begin(), lesson_.handlers.end()});
  }

  // Opens "Rapor1" into the lesson's handle; a missing or empty style becomes "Animal" in memory only.
  void openStore();
  bool storeOpen() const { return handle_ != nullptr; }
  void wireButtons();
  // The tick belongs to the scene shown: every way out of it ends the tick.
  void startTick();
  void stopTick();
  // A style button: stores the style, writes the store back and shows it at once.
  void choose(int index);
  // The tick: the stored style, if it is one of the three, onto the buttons and the figure.
  void apply();

 private:
  void show(int index);

  AppRoot& root_;
  const StyleLesson& lesson_;
  StoreHandle& handle_;
};

}  // namespace lawha::lessons

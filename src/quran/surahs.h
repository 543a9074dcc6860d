// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The eight surahs of the Quran section: one row each drives the surah screen and the reader.

#include <array>
#include <string>
#include <vector>

#include "content/scenes.h"

namespace lawha::quran {

struct Surah {
  int number;          // 1, 108 ... 114
  const char* label;   // the surah screen's label, its name in Arabic
  int screen;          // its screen in "Scene_Quran"
  const char* button;  // the surah menu's button class (and instance name)
  // Marker clips whose positions fill gift slots 0, 1, 2, ... in slot order.
  std::vector<std::string> markers;
  // Classes by verse index; index 0 is the opening formula.
  std::vector<std::string> sounds, pictures, gifts;
  std::vector<int> giftSlot;   // by verse index: the slot its gift goes to
  std::vector<double> turn;    // by verse index: degrees, clockwise on screen
  double giftScale = 1;
  // The operations' own names, as their listeners are known.
  const char* next;   // sound-complete of a verse
  const char* again;  // tap on `B_Agin_part`
  const char* book;   // tap on `B_Book`
  bool bookFromZero;  // the book view starts at the opening formula whatever part_of_Soura holds

  int length() const { return static_cast<int>(sounds.size()); }
};

const std::array<Surah, 8>& surahs();

// The verse that verse index INDEX of surah SURAH recites: the opening formula (index 0) is
// surah 1's first verse, so surah 1's index i is its verse i + 1 and another surah's is its verse i.
struct VerseRef {
  int surah, verse;
};
VerseRef verseAt(int surah, int index);

constexpr const char* kScene = content::kSceneQuran;
// The marker every verse picture, the book view's picture and the stars are placed at.
constexpr const char* kPictureMarker = "position0";
constexpr const char* kStars = "GroupStars";

}  // namespace lawha::quran

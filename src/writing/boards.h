// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the writing boards' content and behaviour share: the three scenes and the six pens.

#include <array>
#include <cstdint>

#include "content/content.h"
#include "content/scenes.h"
#include "lessons/lessons.h"

namespace lawha::writing {

struct BoardScene {
  const char* scene;
  int boards;    // screens 1..boards are writing screens
  bool letters;  // screen k shows letter k; otherwise numeral k-1
  bool western;  // the numerals in Western digits
};

inline constexpr int kNumerals = 11;  // 0 to 10

// In the screen order: numeral 0 of the Arabic-Indic board follows the test, numeral 10 of the
// Western board leads into letter 1.
inline constexpr std::array<BoardScene, 3> kScenes{{
    {content::kSceneWritingArabic, kNumerals, false, false},
    {content::kSceneWritingWestern, kNumerals, false, true},
    {content::kSceneWritingLetters, lessons::kLetterCount, true, false},
}};

inline constexpr int kPenCount = 6;
// Pen k's colour is entry k-1.
inline constexpr std::array<std::uint32_t, kPenCount> kPenColors{0x0B5FF0, 0xE713E4, 0xE71313,
                                                                 0xE94011, 0x2B9809, 0xF0D30B};

// The board: at the stage's origin and unscaled, since strokes take root coordinates as they are.
inline constexpr double kBoardWidth = 600, kBoardHeight = 405;

void addContent(content::Content& c);

}  // namespace lawha::writing

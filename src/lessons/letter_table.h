// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 28 letters of the letter lessons, in alphabet order: letter k is screen k of each lesson.
// The lessons' tap-to-hear and the content's sound catalogue and captions share this table.

#include <array>

namespace lawha::lessons {

inline constexpr int kLetterCount = 28;

// Entry k (1..28) is letter k as UTF-8; entry 0 is no letter.
inline constexpr std::array<const char*, kLetterCount + 1> kLetters{
    "",  "ا", "ب", "ت", "ث", "ج", "ح", "خ", "د", "ذ", "ر", "ز", "س", "ش", "ص",
    "ض", "ط", "ظ", "ع", "غ", "ف", "ق", "ك", "ل", "م", "ن", "ه", "و", "ي"};

// Entry k is the library sound that says the name of letter k; entry 0 is no sound.
// Letter 21 (qaf) says `Kaf` and letter 22 (kaf) `KKaf`.
inline constexpr std::array<const char*, kLetterCount + 1> kLetterSounds{
    "",    "Aef", "Baa", "Taa", "THaa", "Jem",  "H7a", "Kha", "Dal", "Thal", "Raa", "Zay", "Sen", "Shen", "Sad",
    "Dad", "Ta",  "Za",  "A3en", "Ghen", "Faa", "Kaf", "KKaf", "Lam", "Mem", "Non", "Haa", "Waw", "Yaa"};

}  // namespace lawha::lessons

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Words as the tables keep them: vowelled, as the voice needs them to say them right. The
// screens show them without their marks, as the child's first books print most words.

#include <string>
#include <string_view>

namespace lawha {

// WORD without its Arabic vowel marks (fathatan to sukun, and the dagger alif).
inline std::string unvowelled(std::string_view word) {
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto a = static_cast<unsigned char>(word[i]);
    if (a == 0xD9 && i + 1 < word.size()) {
      const auto b = static_cast<unsigned char>(word[i + 1]);
      // U+064B..U+0652 are D9 8B..D9 92; U+0670 is D9 B0.
      if ((b >= 0x8B && b <= 0x92) || b == 0xB0) {
        ++i;
        continue;
      }
    }
    out += word[i];
  }
  return out;
}

}  // namespace lawha

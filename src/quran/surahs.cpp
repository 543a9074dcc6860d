// SPDX-License-Identifier: GPL-3.0-or-later
#include "quran/surahs.h"

#include <cstdio>

namespace lawha::quran {

namespace {

// A class is named by the verse it stands for: `P114006` is the picture of surah 114's verse 6.
std::vector<std::string> classes(const char* prefix, int surah, int n) {
  std::vector<std::string> out;
  for (int k = 0; k < n; ++k) {
    // Every surah but 1 borrows its first class from surah 1: prefix P, surah 108 and n 4 give
    // P001001, P108001, P108002, P108003.
    const VerseRef v = verseAt(surah, k);
    char name[16];
    std::snprintf(name, sizeof name, "%s%03d%03d", prefix, v.surah, v.verse);
    out.push_back(name);
  }
  return out;
}

std::vector<std::string> gifts(int surah, int n) {
  // One gift class per verse index. Surah 1 uses G001002 throughout; elsewhere index 0 gets
  // G001001, so n must be at least 1.
  std::vector<std::string> out(static_cast<std::size_t>(n), "G001002");
  if (surah != 1) out[0] = "G001001";
  return out;
}

std::vector<int> inOrder(int n) {
  std::vector<int> out;
  // Slot k for verse k, where a slot is an index into the row's markers, not the number in a
  // marker's name: with markers 0, 1, 3, 6, verse 2 goes to position3.
  for (int k = 0; k < n; ++k) out.push_back(k);
  return out;
}

std::vector<std::string> positions(std::initializer_list<int> ks) {
  std::vector<std::string> out;
  for (int k : ks) out.push_back("position" + std::to_string(k));
  return out;
}

Surah row(int number, const char* label, int screen, const char* button, std::vector<std::string> markers, int n,
          std::vector<double> turn, double scale, const char* next, const char* again, const char* book) {
  // The reader indexes turn by verse, so it needs n entries: an empty list becomes all zeros, a
  // longer one is cut.
  turn.resize(static_cast<std::size_t>(n), 0);
  // Values are matched to the fields of Surah by position, so this order must follow the
  // declaration.
  return {number,
          label,
          screen,
          button,
          std::move(markers),
          classes("_", number, n),
          classes("P", number, n),
          gifts(number, n),
          inOrder(n),
          std::move(turn),
          scale,
          next,
          again,
          book,
          false};
}

}  // namespace

VerseRef verseAt(int surah, int index) {
  if (surah == 1) return {1, index + 1};
  // The opening formula counts in a row's n: surah 112 has n 5, and its last index, 4, is verse 4.
  return index == 0 ? VerseRef{1, 1} : VerseRef{surah, index};
}

const std::array<Surah, 8>& surahs() {
  // Built once, on the first call, and kept until the program ends: listeners hold references to
  // its rows.
  static const std::array<Surah, 8> table = [] {
    std::array<Surah, 8> t{
        row(1, "الفاتحة", 6, "زرالفاتحة_1182", positions({0, 1, 2, 3, 4, 5, 6}), 7, {-45, 10, 0, -30, 0, 10, 45}, 1,
            "F_next_Aeh001", "fl_Agin_part001", "fl_Book01"),
        row(108, "الكوثر", 7, "زرالكوثر_1183", positions({0, 1, 3, 6}), 4, {}, 1, "F_next_Aeh108",
            "fl_Agin_part108", "fl_Book108"),
        row(109, "الكافرون", 8, "زرالكافرون_1184", positions({0, 1, 2, 3, 4, 5, 6}), 7, {0, 10, 0, -10, 0, 10, 0}, 1,
            "F_next_Aeh109", "fl_Agin_part109", "fl_Book109"),
        row(110, "النصر", 9, "زرالنصر_1185", positions({0, 1, 3, 6}), 4, {}, 1, "F_next_Aeh110", "fl_Agin_part110",
            "fl_Book110"),
        row(111, "المسد", 10, "زرالمسد_1186", positions({0, 1, 2, 3, 4, 5}), 6, {}, 1, "F_next_Aeh111",
            "fl_Agin_part111", "fl_Book111"),
        row(112, "الاخلاص", 11, "زرالاخلاص_1187", positions({0, 1, 3, 5, 6}), 5, {0, 10, 0, -10, 0}, 1,
            "F_next_Aeh112", "fl_Agin_part112", "fl_Book112"),
        row(113, "الفلق", 12, "زرالفلق_1188", positions({0, 1, 2, 3, 5, 6}), 6, {}, 0.85, "F_next_Aeh113",
            "fl_Agin_part113", "fl_Book113"),
        row(114, "الناس", 13, "زرالناس_1189", positions({0, 1, 2, 3, 4, 5, 6}), 7, {}, 1, "F_next_Aeh114",
            "fl_Agin_part114", "fl_Book114"),
    };
    // Surah 1 has a slot more than verses: its opening formula's gift sits at `positionBSM`
    // (slot 7) and slot 0 stays empty; its book view always starts at the opening formula.
    Surah& fatiha = t[0];
    // Appended after position0 to position6, so its index is 7, the slot set below.
    fatiha.markers.push_back("positionBSM");
    fatiha.giftSlot[0] = 7;
    fatiha.bookFromZero = true;
    return t;
  }();
  return table;
}

}  // namespace lawha::quran

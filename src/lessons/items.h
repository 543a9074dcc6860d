// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lessons' items: the spoken numbers, the letters' names, the words each letter begins
// (its picture in each picture style and more for the letter-words quiz) and the counting
// figures. Words are vowelled for the voice; screens show them without marks (app/words.h).
// The lessons, the quizzes and the test read these same tables.

#include <array>
#include <string>

#include "lessons/counting_groups.h"
#include "lessons/letter_table.h"

namespace lawha::lessons {

// A word with its picture: an emoji of the colour emoji font.
struct Word {
  const char* speech = nullptr;  // vowelled; nullptr: no word
  const char* emoji = nullptr;
};

// Entry n (1..20) says the number n.
inline constexpr std::array<const char*, 21> kNumberSpeech{
    "",           "وَاحِد",        "اِثْنَان",       "ثَلَاثَة",       "أَرْبَعَة",       "خَمْسَة",
    "سِتَّة",      "سَبْعَة",       "ثَمَانِيَة",      "تِسْعَة",        "عَشَرَة",        "أَحَدَ عَشَرَ",
    "اِثْنَا عَشَرَ", "ثَلَاثَةَ عَشَرَ", "أَرْبَعَةَ عَشَرَ", "خَمْسَةَ عَشَرَ", "سِتَّةَ عَشَرَ", "سَبْعَةَ عَشَرَ",
    "ثَمَانِيَةَ عَشَرَ", "تِسْعَةَ عَشَرَ", "عِشْرُون"};

// Entry k (1..28) is the name of letter k.
inline constexpr std::array<const char*, kLetterCount + 1> kLetterNames{
    "",     "أَلِف", "بَاء", "تَاء", "ثَاء", "جِيم", "حَاء", "خَاء", "دَال", "ذَال", "رَاء", "زَاي", "سِين", "شِين", "صَاد",
    "ضَاد", "طَاء", "ظَاء", "عَيْن", "غَيْن", "فَاء", "قَاف", "كَاف", "لَام", "مِيم", "نُون", "هَاء", "وَاو", "يَاء"};

// The words that begin with letter k: an animal, a plant and a thing (the three picture styles,
// in the order of `Style`), then one more for the letters whose run of the letter-words quiz
// has four. Where no animal or plant a child knows begins with the letter, the most familiar
// one that does: raccoon for ra, basil for ra's plant, a basil kind (dhaymuran) for dad, a
// jasmine kind (zayyan) for za, chicory for ha, peach by its Levantine name (durraq) for dal.
inline constexpr std::array<std::array<Word, 4>, kLetterCount + 1> kLetterWords{{
    {},
    {{{"أَسَد", "🦁"}, {"أَنَانَاس", "🍍"}, {"إِبْرِيق", "🫖"}, {}}},
    {{{"بَطَّة", "🦆"}, {"بُرْتُقَال", "🍊"}, {"بَيْت", "🏠"}, {}}},
    {{{"تِمْسَاح", "🐊"}, {"تُفَّاح", "🍎"}, {"تَاج", "👑"}, {}}},
    {{{"ثَعْلَب", "🦊"}, {"ثُوم", "🧄"}, {"ثَوْب", "👕"}, {"ثَلْج", "❄️"}}},
    {{{"جَمَل", "🐫"}, {"جَزَر", "🥕"}, {"جَرَس", "🔔"}, {}}},
    {{{"حِصَان", "🐴"}, {"حُمُّص", "🫘"}, {"حَقِيبَة", "🎒"}, {}}},
    {{{"خَرُوف", "🐑"}, {"خِيَار", "🥒"}, {"خَاتَم", "💍"}, {"خُبْز", "🍞"}}},
    {{{"دُبّ", "🐻"}, {"دُرَّاق", "🍑"}, {"دَرَّاجَة", "🚲"}, {}}},
    {{{"ذِئْب", "🐺"}, {"ذُرَة", "🌽"}, {"ذَهَب", "🪙"}, {}}},
    {{{"رَاكُون", "🦝"}, {"رَيْحَان", "🌿"}, {"رِيشَة", "🪶"}, {}}},
    {{{"زَرَافَة", "🦒"}, {"زَيْتُون", "🫒"}, {"زَوْرَق", "🛶"}, {}}},
    {{{"سَمَكَة", "🐟"}, {"سَبَانِخ", "🥬"}, {"سَاعَة", "⏰"}, {"سَيَّارَة", "🚗"}}},
    {{{"شِمْبَانْزِي", "🐒"}, {"شَمَّام", "🍈"}, {"شَمْس", "☀️"}, {"شَجَرَة", "🌳"}}},
    {{{"صَقْر", "🦅"}, {"صَبَّار", "🌵"}, {"صَارُوخ", "🚀"}, {"صُنْدُوق", "📦"}}},
    {{{"ضِفْدَع", "🐸"}, {"ضَيْمُرَان", "🪴"}, {"ضَوْء", "💡"}, {}}},
    {{{"طَاوُوس", "🦚"}, {"طَمَاطِم", "🍅"}, {"طَائِرَة", "✈️"}, {}}},
    {{{"ظَبْي", "🦌"}, {"ظَيَّان", "🌸"}, {"ظَرْف", "✉️"}, {}}},
    {{{"عُصْفُور", "🐦"}, {"عِنَب", "🍇"}, {"عَلَم", "🚩"}, {}}},
    {{{"غُورِيلَّا", "🦍"}, {"غَرْسَة", "🌱"}, {"غَيْمَة", "☁️"}, {"غُرَاب", "🐦‍⬛"}}},
    {{{"فِيل", "🐘"}, {"فَرَاوْلَة", "🍓"}, {"فِنْجَان", "☕"}, {"فَرَاشَة", "🦋"}}},
    {{{"قِرْد", "🐒"}, {"قَمْح", "🌾"}, {"قَلَم", "✏️"}, {"قَمَر", "🌙"}}},
    {{{"كَلْب", "🐕"}, {"كَرَز", "🍒"}, {"كُرَة", "⚽"}, {"كِتَاب", "📖"}}},
    {{{"لَامَا", "🦙"}, {"لَيْمُون", "🍋"}, {"لُعْبَة", "🧸"}, {"لَبَن", "🥛"}}},
    {{{"مَاعِز", "🐐"}, {"مَوْز", "🍌"}, {"مِفْتَاح", "🔑"}, {}}},
    {{{"نَمِر", "🐅"}, {"نَخْلَة", "🌴"}, {"نَظَّارَة", "👓"}, {}}},
    {{{"هِرَّة", "🐈"}, {"هِنْدِبَاء", "🌼"}, {"هَدِيَّة", "🎁"}, {"هَاتِف", "📱"}}},
    {{{"وَطْوَاط", "🦇"}, {"وَرْدَة", "🌹"}, {"وِشَاح", "🧣"}, {}}},
    {{{"يَمَامَة", "🕊️"}, {"يَقْطِين", "🎃"}, {"يُويُو", "🪀"}, {}}},
}};

// Letter k's word in picture style S.
inline const Word& letterWord(int k, Style s) {
  return kLetterWords[static_cast<std::size_t>(k)][static_cast<std::size_t>(s) - 1];
}

// What the counting screens count, per style (in the order of `Style`): number n counts
// figure (n - 1) mod 10 of its style.
inline constexpr std::array<std::array<Word, 10>, 3> kCountingFigures{{
    {{{"أَرْنَب", "🐇"}, {"كَتْكُوت", "🐥"}, {"سَمَكَة", "🐟"}, {"دُعْسُوقَة", "🐞"}, {"فَرَاشَة", "🦋"},
      {"سُلَحْفَاة", "🐢"}, {"نَحْلَة", "🐝"}, {"حَلَزُون", "🐌"}, {"بِطْرِيق", "🐧"}, {"سِنْجَاب", "🐿️"}}},
    {{{"زَهْرَة", "🌷"}, {"تُفَّاحَة", "🍎"}, {"عَبَّادُ الشَّمْس", "🌻"}, {"فَرَاوْلَة", "🍓"}, {"شَجَرَة", "🌳"},
      {"صَبَّار", "🌵"}, {"لَيْمُونَة", "🍋"}, {"وَرْدَة", "🌹"}, {"عُنْقُود عِنَب", "🍇"}, {"جَزَرَة", "🥕"}}},
    {{{"كُرَة", "⚽"}, {"بَالُون", "🎈"}, {"نَجْمَة", "⭐"}, {"سَيَّارَة", "🚗"}, {"قَلَم", "✏️"},
      {"هَدِيَّة", "🎁"}, {"جَرَس", "🔔"}, {"دُبّ", "🧸"}, {"طَائِرَة وَرَقِيَّة", "🪁"}, {"مِظَلَّة", "☂️"}}},
}};

inline const Word& countingFigure(int number, Style s) {
  return kCountingFigures[static_cast<std::size_t>(s) - 1][static_cast<std::size_t>((number - 1) % 10)];
}

// The six letters that join only the letter before them.
inline bool joinsLeft(int k) {
  const std::string l = k >= 1 && k <= kLetterCount ? kLetters[static_cast<std::size_t>(k)] : "";
  return l != "ا" && l != "د" && l != "ذ" && l != "ر" && l != "ز" && l != "و";
}

enum class Form { Isolated, Initial, Medial, Final };

// Letter k as written in FORM: the zero-width joiner asks the shaper for the joined form, so a
// letter that never joins the next one shows as it truly is, never with a joining stroke.
inline std::string letterForm(int k, Form form) {
  const std::string l = k >= 1 && k <= kLetterCount ? kLetters[static_cast<std::size_t>(k)] : "";
  const std::string zwj = "\u200D";
  switch (form) {
    case Form::Isolated: return l;
    case Form::Initial: return l + zwj;
    case Form::Medial: return zwj + l + zwj;
    case Form::Final: return zwj + l;
  }
  return l;
}

}  // namespace lawha::lessons

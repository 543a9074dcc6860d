// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The boards' items: the animals, the plants and the colours, each a word (vowelled, as the
// voice says it; shown without its marks) with its picture. The quizzes of the animals, the
// plants and the colours ask from these same tables, so a board teaches what its quiz asks:
// the animals in the numbering of the animal quizzes, plants 1 to 29 as the plants quiz's,
// colours 1 to 10 as the colours quiz's.

#include <array>
#include <cstdint>

namespace lawha::boards {

struct Item {
  const char* speech;         // the item's name, vowelled
  const char* emoji;          // its picture; nullptr for a colour, which is its own picture
  std::uint32_t color = 0;    // a colour's 0xRRGGBB
  const char* cry = nullptr;  // an animal's recorded cry, by the recording's name; nullptr: none
};

inline constexpr int kAnimalCount = 22, kPlantCount = 30, kColourCount = 30;
inline constexpr int kQuizPlants = 29, kQuizColours = 10;

// No emoji shows a hyena: the dog-like one stands for it, the dog being the dog's face.
inline constexpr std::array<Item, kAnimalCount> kAnimals{{
    {"أَسَد", "🦁", 0, "lion"},        {"بَقَرَة", "🐄", 0, "cow"},    {"تِمْسَاح", "🐊"},
    {"جَمَل", "🐫", 0, "camel"},       {"حِصَان", "🐎", 0, "horse"},   {"حِمَار", "🫏", 0, "donkey"},
    {"خَرُوف", "🐑", 0, "sheep"},      {"دُبّ", "🐻", 0, "bear"},      {"دِيك", "🐓", 0, "rooster"},
    {"ذِئْب", "🐺"},                    {"شِمْبَانْزِي", "🐒", 0, "chimp"}, {"صَقْر", "🦅"},
    {"ضَبُع", "🐕"},                    {"ضِفْدَع", "🐸", 0, "frog"},   {"طَائِر", "🐦"},
    {"مَاعِز", "🐐", 0, "goat"},       {"غُرَاب", "🐦‍⬛", 0, "crow"},  {"فَهْد", "🐆"},
    {"فِيل", "🐘", 0, "elephant"},     {"قِطّ", "🐈"},                 {"كَلْب", "🐶", 0, "dog"},
    {"نَمِر", "🐅", 0, "tiger"},
}};

inline constexpr std::array<Item, kPlantCount> kPlants{{
    {"تُفَّاح", "🍎"},    {"مَوْز", "🍌"},     {"بُرْتُقَال", "🍊"}, {"عِنَب", "🍇"},      {"فَرَاوْلَة", "🍓"},
    {"بِطِّيخ", "🍉"},    {"لَيْمُون", "🍋"},  {"أَنَانَاس", "🍍"},  {"كَرَز", "🍒"},      {"خَوْخ", "🍑"},
    {"إِجَّاص", "🍐"},    {"جَوْزُ الْهِنْد", "🥥"}, {"كِيوِي", "🥝"}, {"مَانْجُو", "🥭"},  {"أَفُوكَادُو", "🥑"},
    {"جَزَر", "🥕"},      {"طَمَاطِم", "🍅"},  {"بَطَاطَا", "🥔"},   {"خِيَار", "🥒"},     {"بَصَل", "🧅"},
    {"ثُوم", "🧄"},       {"فُلْفُل", "🫑"},   {"بَاذِنْجَان", "🍆"}, {"خَسّ", "🥬"},      {"بُرُوكُلِي", "🥦"},
    {"ذُرَة", "🌽"},      {"زَيْتُون", "🫒"},  {"قَرْع", "🎃"},      {"وَرْدَة", "🌹"},    {"تُوت", "🫐"},
}};

inline constexpr std::array<Item, kColourCount> kColours{{
    {"أَزْرَق", nullptr, 0x1E63D0},    {"أَخْضَر", nullptr, 0x43A047},   {"أَصْفَر", nullptr, 0xFDD835},
    {"رَمَادِيّ", nullptr, 0x9E9E9E},  {"بُرْتُقَالِيّ", nullptr, 0xFB8C00}, {"وَرْدِيّ", nullptr, 0xF48FB1},
    {"أَحْمَر", nullptr, 0xE53935},    {"بَنَفْسَجِيّ", nullptr, 0x8E24AA}, {"أَسْوَد", nullptr, 0x212121},
    {"بُنِّيّ", nullptr, 0x795548},     {"أَبْيَض", nullptr, 0xFFFFFF},   {"ذَهَبِيّ", nullptr, 0xD4AF37},
    {"فِضِّيّ", nullptr, 0xC0C0C0},    {"سَمَاوِيّ", nullptr, 0x81D4FA},  {"كُحْلِيّ", nullptr, 0x1A237E},
    {"زَيْتِيّ", nullptr, 0x808000},   {"فَيْرُوزِيّ", nullptr, 0x40E0D0}, {"عُنَّابِيّ", nullptr, 0x800020},
    {"بَيْج", nullptr, 0xF5F5DC},      {"لَيْلَكِيّ", nullptr, 0xC8A2C8}, {"نِيلِيّ", nullptr, 0x3F51B5},
    {"خَمْرِيّ", nullptr, 0x722F37},   {"كِرِيمِيّ", nullptr, 0xFFFDD0},  {"فُسْتُقِيّ", nullptr, 0x93C572},
    {"لَيْمُونِيّ", nullptr, 0xFFF44F}, {"مِشْمِشِيّ", nullptr, 0xFBCEB1}, {"قِرْمِزِيّ", nullptr, 0xDC143C},
    {"خَرْدَلِيّ", nullptr, 0xE1AD01},  {"زُمُرُّدِيّ", nullptr, 0x50C878}, {"نُحَاسِيّ", nullptr, 0xB87333},
}};

// Item k (1-based) of a table.
template <std::size_t N>
const Item& item(const std::array<Item, N>& table, int k) {
  return table[static_cast<std::size_t>(k - 1)];
}

}  // namespace lawha::boards

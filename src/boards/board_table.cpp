// SPDX-License-Identifier: GPL-3.0-or-later
#include "boards/board_table.h"

#include "content/scenes.h"

namespace lawha::boards {

namespace {

constexpr std::array<Item, 22> kAnimals{{
    {"أسد", 0xE0A645},   {"فيل", 0x9EA7B0},   {"زرافة", 0xF2C14E}, {"قرد", 0xB07A4F},  {"نمر", 0xF08A24},
    {"دب", 0xA0704A},    {"حصان", 0xC58B5B},  {"بقرة", 0xD8D2C8},  {"خروف", 0xEDE6D6}, {"ماعز", 0xC9B79C},
    {"جمل", 0xD9B77E},   {"أرنب", 0xE8D8E0},  {"قطة", 0xF3B36B},   {"كلب", 0xC89B6D},  {"ديك", 0xE5553B},
    {"دجاجة", 0xF1D08A}, {"بطة", 0xF7E26B},   {"حمار", 0xA9A39B},  {"ذئب", 0x9C9C9C},  {"ثعلب", 0xE9783A},
    {"فأر", 0xB8B0A8},   {"ضفدع", 0x7CC25A},
}};

constexpr std::array<Item, 30> kPlants{{
    {"تفاح", 0xE8504A},    {"موز", 0xF5D547},    {"برتقال", 0xF79A2E}, {"عنب", 0x9B6FC4},  {"فراولة", 0xEF5A6F},
    {"بطيخ", 0x6FBF5A},    {"ليمون", 0xF2E55C},  {"أناناس", 0xE8C149}, {"كرز", 0xD9414F},  {"خوخ", 0xF6A97E},
    {"إجاص", 0xC8D65A},    {"رمان", 0xD2475A},   {"تمر", 0xB5793F},    {"تين", 0xA77BB0},  {"مانجو", 0xF7B733},
    {"جزر", 0xF3893A},     {"طماطم", 0xEB5A3C},  {"بطاطا", 0xD6B27A},  {"خيار", 0x7DBE5E}, {"بصل", 0xE3C9A8},
    {"ثوم", 0xEDE8DC},     {"فلفل", 0xE85C3A},   {"باذنجان", 0x9A6FB8}, {"خس", 0x9ED46A},  {"ملفوف", 0xB6DA8A},
    {"ذرة", 0xF2D35B},     {"بازلاء", 0x8CCB5E}, {"قرع", 0xF2953A},    {"زيتون", 0x9AAE4E}, {"وردة", 0xF07AA0},
}};

constexpr std::array<Item, 30> kColours{{
    {"أحمر", 0xE53935},  {"أزرق", 0x1E63D0},  {"أصفر", 0xFDD835},   {"أخضر", 0x43A047},  {"برتقالي", 0xFB8C00},
    {"بنفسجي", 0x8E24AA}, {"وردي", 0xF48FB1},  {"بني", 0x795548},     {"أسود", 0x212121},  {"أبيض", 0xFAFAFA},
    {"رمادي", 0x9E9E9E}, {"ذهبي", 0xD4AF37},  {"فضي", 0xC0C0C0},     {"سماوي", 0x81D4FA}, {"كحلي", 0x1A237E},
    {"زيتي", 0x808000},  {"تركوازي", 0x40E0D0}, {"عنابي", 0x800020},  {"بيج", 0xF5F5DC},   {"ليلكي", 0xC8A2C8},
    {"نيلي", 0x3F51B5},  {"خمري", 0x722F37},  {"كريمي", 0xFFFDD0},   {"فستقي", 0x93C572}, {"ليموني", 0xFFF44F},
    {"مشمشي", 0xFBCEB1}, {"قرمزي", 0xDC143C}, {"خردلي", 0xE1AD01},   {"زمردي", 0x50C878}, {"نحاسي", 0xB87333},
}};

constexpr std::array<Exercise, 2> kAnimalQuizzes{{
    {"exercises", "fl_exerc", content::kSceneQuiz5, "تمرين الأصوات"},
    {"exercises2", "fl_exerc2", content::kSceneQuiz6, "تمرين الأسماء"},
}};
constexpr std::array<Exercise, 1> kPlantQuiz{{{"exercises", "fl_exerc8", content::kSceneQuiz8, "تمارين"}}};
constexpr std::array<Exercise, 1> kColourQuiz{{{"exercises", "fl_exerc7", content::kSceneQuiz7, "تمارين"}}};

using enum Step;
constexpr std::array<Step, 7> kAnimalOrder{Repeat, Tiles, Back, Stop, ReturnAddress, Exercises, Banner};
constexpr std::array<Step, 6> kPlantOrder{Banner, ReturnAddress, Exercises, Tiles, Back, Stop};
constexpr std::array<Step, 6> kColourOrder{Banner, ReturnAddress, Exercises, Back, Tiles, Stop};

constexpr std::array<Board, 3> kBoards{{
    {.scene = content::kSceneAnimals, .screens = 99, .kind = "Animal", .items = kAnimals, .tile = "BA_",
     .handler = "fl_MouseClickHandler_", .firstHandler = 4, .skips = {0, 0}, .dispatchWrites = false,
     .back = "button_Back", .backHandler = "F_Back", .exercises = kAnimalQuizzes, .repeat = true,
     .replayScreen = 88, .everyScreenStops = true, .order = kAnimalOrder, .indexField = "Animal",
     .repeatField = "MyAnimal"},
    {.scene = content::kScenePlants, .screens = 60, .kind = "Plant", .items = kPlants, .tile = "BV_",
     .handler = "fl_MouseClickHandler_", .firstHandler = 26, .skips = {42, 49}, .dispatchWrites = true,
     .back = "button_Back8", .backHandler = "F_Back8", .exercises = kPlantQuiz, .repeat = false,
     .everyScreenStops = false, .order = kPlantOrder, .indexField = "Veg"},
    {.scene = content::kSceneColours, .screens = 50, .kind = "Colour", .items = kColours, .tile = "BC_", .namedTiles = false, .handler = "fl_BC_",
     .firstHandler = 26, .skips = {42, 49}, .dispatchWrites = true, .back = "button_Back9", .backHandler = "F_Back9",
     .exercises = kColourQuiz, .repeat = false, .everyScreenStops = false, .order = kColourOrder,
     .indexField = "COL"},
}};

}  // namespace

std::span<const Board> boards() { return kBoards; }

}  // namespace lawha::boards

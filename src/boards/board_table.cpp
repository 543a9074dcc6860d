// SPDX-License-Identifier: GPL-3.0-or-later
#include "boards/board_table.h"

#include "content/scenes.h"

namespace lawha::boards {

namespace {

// Fills the table of three picture boards that the boards' content and entry scripts are built
// from. Each row points at its items, its exercise buttons and its order of steps, so a board is
// changed by editing data here. Button order is table order: boards_content.cpp puts the first
// exercise at x 120 and the next at 280.
constexpr std::array<Exercise, 2> kAnimalQuizzes{{
    {"exercises", "fl_exerc", content::kSceneQuiz5, "تمرين الأصوات"},
    {"exercises2", "fl_exerc2", content::kSceneQuiz6, "تمرين الأسماء"},
}};
constexpr std::array<Exercise, 1> kPlantQuiz{{{"exercises", "fl_exerc8", content::kSceneQuiz8, "تمارين"}}};
constexpr std::array<Exercise, 1> kColourQuiz{{{"exercises", "fl_exerc7", content::kSceneQuiz7, "تمارين"}}};

using enum Step;
// Leaving a step out means itemScreen skips it. Repeat stands here alone because the other boards
// have no such button to wire.
constexpr std::array<Step, 7> kAnimalOrder{Repeat, Tiles, Back, Stop, ReturnAddress, Exercises, Banner};
constexpr std::array<Step, 6> kPlantOrder{Banner, ReturnAddress, Exercises, Tiles, Back, Stop};
constexpr std::array<Step, 6> kColourOrder{Banner, ReturnAddress, Exercises, Back, Tiles, Stop};

// Plants skip numbers 42 and 49: tile 16 gets handler 41, tile 17 gets 43, tile 23 gets 50.
// Animals take 4 to 25 under the same prefix, so the names stay apart.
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

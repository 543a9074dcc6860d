// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quiz banks: every choice quiz and every test part is one row of this table, run by the
// one question engine. The content (the screens' controls) and the engine both read it.

#include <array>
#include <cstdint>
#include <string>

#include "content/scenes.h"
#include "lessons/lessons.h"

namespace lawha::quizzes {

// What a bank asks, which decides its draws, its prompt sound and how its answer clips show
// a value.
enum class Ask { Numbers, Letters, Words, Forms, Cries, Names, Colours, Plants };

struct End {
  const char* scene;
  int screen;
  bool play;
};

// Field names of a bank; nullptr: the bank has no such field.
struct BankFields {
  const char* counter;
  const char* right;
  const char* wrong1;
  const char* wrong2;
  std::array<const char*, 3> answers;   // the value or state placed on Figure_1..Figure_3
  std::array<const char*, 3> variants;  // the picture variant of each answer clip
  const char* table;
  const char* tints;      // five tint values: the prefix, numbered 1 to 5, then `suffix`
  const char* strengths;  // five tint strengths, named the same way
  const char* suffix;
  std::array<const char*, 3> drawn;  // the answer states drawn for the right and the two wrong answers
  const char* variant;               // the picture variant drawn last
  const char* prompt;                // the prompt sound asked last, for the repeat button
};

struct BankRow {
  const char* tag;  // the id prefix of the bank's controls
  Ask ask;
  const char* scene;
  int screen;
  const char* next;  // the next handler
  const char* back;  // the back control
  int limit;         // right answers per visit
  int items;         // the right item is drawn from 1 to this
  int wrongRange;    // each wrong value is drawn from 1 to this; 0: no wrong values are drawn
  bool fixedY;       // feedback at the tap's x and a fixed height, not at the tap point
  bool test;         // a test part: scores, has no star step, leads to the next part
  bool firstPart;    // the test's first part: hides the banner and starts the score
  bool darkStars;    // its first screen darkens the star meter
  End end;
  BankFields fields;
};

inline constexpr int kStars = 5;
inline constexpr std::uint32_t kDark = 0x333333;
inline constexpr double kFeedbackY = 380;
inline constexpr int kTestLimit = 3;

inline constexpr const char* kTestScene = content::kSceneTest;
inline constexpr const char* kCard = content::kSceneScratch;
inline constexpr End kToCard{kCard, 1, false};

inline constexpr std::array<BankRow, 12> kBanks{{
    // The eight quizzes.
    {"tra1", Ask::Numbers, content::kSceneQuiz1, 1, "Functi_next", "ToBackButton", 20, 60, 20, true, false, false, true,
     kToCard,
     {"coun", "correct_charac", "wrong_charac_1", "wrong_charac_2", {"RR1", "RR2", "RR3"}, {}, "MyArry", "d", "alf",
      ""}},
    {"tra2", Ask::Letters, content::kSceneQuiz2, 1, "Function_next", "button_back_2", 20, 28, 28, false, false, false, true,
     kToCard,
     {"count", "correct_character", "wrong_character_1", "wrong_character_2", {"R1", "R2", "R3"},
      {"$R1", "$R2", "$R3"}, "MyArray", "c", "alph", ""}},
    {"tra3", Ask::Words, content::kSceneQuiz3, 1, "function_next", "button_back_2", 20, 89, 89, false, false, false, true,
     kToCard,
     {"Count", "Correct_character", "Wrong_character_1", "Wrong_character_2", {}, {}, nullptr, "C", "Alph", ""}},
    {"tra4", Ask::Forms, content::kSceneQuiz4, 1, "Fuction_next", "button_back_2", 20, 82, 0, false, false, false, true,
     kToCard, {"cou", "coect_character", nullptr, nullptr, {"Rr1", "Rr2", "Rr3"}, {}, nullptr, "Co", "alphae", ""}},
    {"tra5", Ask::Cries, content::kSceneQuiz5, 1, "function_nexts", "button_back_2", 5, 22, 22, false, false, false, true,
     kToCard,
     {"Count5", "Correct_characters", "Wrong_characters_1", "Wrong_characters_2", {}, {}, nullptr, "Cs", "Alphs",
      "", {}, nullptr, "SM_main0"}},
    {"tra6", Ask::Names, content::kSceneQuiz6, 1, "function_nextG", "button_back_2", 20, 22, 22, false, false, false, true,
     kToCard,
     {"CountG", "Correct_characterG", "Wrong_character_1G", "Wrong_character_2G", {}, {}, nullptr, "CG", "AlphG",
      ""}},
    // The colours bank keeps its answer states and its variant in fields of their own.
    {"tra7", Ask::Colours, content::kSceneQuiz7, 1, "function_nextH", "button_back_2", 20, 10, 10, false, false, false, true,
     kToCard, {"CountH", "Correct_characterH", "FalseAnswer1", nullptr, {}, {}, nullptr, "CH", "AlphH", "",
               {"TrueAnswer", "Wrong_character_1H", "Wrong_character_2H"}, "HHHH"}},
    {"tra8", Ask::Plants, content::kSceneQuiz8, 1, "function_nextP", "button_back_2", 20, 29, 29, false, false, false, true,
     kToCard,
     {"CountP", "Correct_characterP", "Wrong_character_1P", "Wrong_character_2P", {}, {}, nullptr, "CP", "AlphP",
      ""}},
    // The four test parts: the twins of the first four quizzes, three questions each.
    {"test1", Ask::Numbers, kTestScene, 1, "Functi_nextTest", "ToBackButton", kTestLimit, 60, 20, true, true, true,
     true, {kTestScene, 10, false},
     {"counTest", "correct_characTest", "wrong_charac_1Test", "wrong_charac_2Test", {"RR1Test", "RR2Test", "RR3Test"},
      {}, "MyArryTest", "d", "alf", "Test"}},
    {"test2", Ask::Letters, kTestScene, 10, "Function_nextTest", "button_back_2", kTestLimit, 28, 28, false, true,
     false, true, {kTestScene, 20, false},
     {"countTest", "correct_characterTest", "wrong_character_1Test", "wrong_character_2Test",
      {"R1Test", "R2Test", "R3Test"}, {"$R1Test", "$R2Test", "$R3Test"}, "MyArrayTest", "c", "alph", "Test"}},
    {"test3", Ask::Words, kTestScene, 20, "function_nextTest", "button_back_2", kTestLimit, 89, 89, false, true,
     false, true, {kTestScene, 30, false},
     {"CountTest", "Correct_characterTest", "Wrong_character_1Test", "Wrong_character_2Test", {}, {}, nullptr, "C",
      "Alph", "Test"}},
    {"test4", Ask::Forms, kTestScene, 30, "Fuction_nextTest", "button_back_2", kTestLimit, 82, 0, false, true, false,
     false, {kTestScene, 40, true},
     {"couTest", "coect_characterTest", nullptr, nullptr, {"Rr1Test", "Rr2Test", "Rr3Test"}, {}, nullptr, nullptr,
      nullptr, "Test"}},
}};

// --- Item tables.

// The letter-words items form 28 runs in alphabet order; entry i is the last item of letter i.
inline constexpr std::array<int, lessons::kLetterCount + 1> kWordRunEnds{
    0,  3,  4,  7,  11, 13, 16, 20, 21, 24, 27, 30, 34, 38, 42,
    45, 48, 51, 54, 58, 62, 66, 70, 74, 77, 80, 84, 86, 89};
inline constexpr int kWords = 89;

// The letter whose run holds the letter-words item (1..89).
inline int wordLetter(int item) {
  for (int i = 1; i <= lessons::kLetterCount; ++i)
    if (item <= kWordRunEnds[static_cast<std::size_t>(i)]) return i;
  return lessons::kLetterCount;
}

inline constexpr int kForms = 82;
// Letter-forms item n is form ((n - 1) mod 3) + 1 of letter n/3 rounded up.
inline int formLetter(int n) { return (n + 2) / 3; }
inline int formNumber(int n) { return (n - 1) % 3 + 1; }
inline std::string formSound(int n) {
  return "Alpha" + std::to_string(formLetter(n)) + "_" + std::to_string(formNumber(n));
}

inline constexpr int kAnimals = 22;
// Entry k: animal k's cry and its spoken name.
inline constexpr std::array<const char*, kAnimals + 1> kCries{
    "",      "Lion", "Cow",    "Crocodile", "Camel", "Horse", "Donkey",   "Sheep", "Bear", "Dick", "Wolf", "Chimpanzee",
    "Falcon", "Hyena", "Frog", "Bird",      "Goats", "Crow",  "Fahd",     "Elephant", "Cat", "Dog",  "Tiger"};
inline constexpr std::array<const char*, kAnimals + 1> kAnimalNames{
    "",     "asad", "baqra", "tmsah", "jaml", "hesan", "hemar", "harof", "dob",     "diick", "deep", "Chimpanz",
    "Falco", "Hyen", "froog", "Bir",  "mazz", "Cro",   "Fahdd", "Elephan", "cat",   "DogDog", "TigerTiger"};

inline constexpr int kColours = 10;
inline constexpr std::array<const char*, kColours + 1> kColourSounds{
    "", "Blue", "Green", "Yellow", "Gray", "Orange", "Pink", "Red", "Purple", "Black", "Brown"};

inline constexpr int kPlants = 29;
inline std::string plantSound(int k) { return "plant" + std::to_string(k); }

}  // namespace lawha::quizzes

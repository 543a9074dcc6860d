// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizzes/question.h"

#include "lessons/lessons.h"

namespace lawha::quizzes {

namespace {

int drawDifferent(RandomSource& random, int range, int a, int b = 0) {
  int v = 0;
  do v = random.whole(range);
  while (v == a || v == b);
  return v;
}

// The right answer at place p (1..3), the first wrong value on the lower of the other two.
std::array<int, 3> placed(int p, int right, int wrong1, int wrong2) {
  if (p == 1) return {right, wrong1, wrong2};
  if (p == 2) return {wrong1, right, wrong2};
  return {wrong1, wrong2, right};
}

std::vector<int> none() { return {}; }

// Picture k of the counting pictures shows k/3 rounded up.
std::vector<int> countingTable() {
  std::vector<int> t(61, 0);
  for (int k = 1; k <= 60; ++k) t[static_cast<std::size_t>(k)] = (k + 2) / 3;
  return t;
}

// Letter i's first picture.
std::vector<int> letterTable() {
  std::vector<int> t(lessons::kLetterCount + 1, 0);
  for (int i = 1; i <= lessons::kLetterCount; ++i) t[static_cast<std::size_t>(i)] = 3 * i - 2;
  return t;
}

// --- Kinds whose answers are the right item and two others drawn from the bank's range.

// How one such kind names its prompt sound and shows an answer value.
struct ItemDraw {
  std::string (*sound)(int right, int answer);
  bool variants;  // each answer clip shows one of three pictures of its value
  // The answer is the table's value for the item, shown as a numeral in the digit form of
  // the moment; the answer fields keep the values, not the states.
  bool numerals = false;
};

Question drawItems(const BankRow& row, RandomSource& random, bool arabicDigits, const ItemDraw& how,
                   const std::vector<int>& table) {
  Question q;
  q.right = random.whole(row.items);
  q.answer = how.numerals ? table[static_cast<std::size_t>(q.right)] : q.right;
  q.wrong1 = drawDifferent(random, row.wrongRange, q.answer);
  q.wrong2 = drawDifferent(random, row.wrongRange, q.answer, q.wrong1);
  if (how.variants)
    for (auto& v : q.variants) v = random.index(3);
  q.sound = how.sound(q.right, q.answer);
  q.place = random.whole(3);
  const auto values = placed(q.place, q.answer, q.wrong1, q.wrong2);
  for (std::size_t i = 0; i < 3; ++i) {
    if (how.numerals) {
      q.states[i] = values[i] + (arabicDigits ? 1 : 101);
      q.answers[i] = values[i];
    } else {
      q.states[i] = how.variants ? table[static_cast<std::size_t>(values[i])] + q.variants[i] : values[i];
      q.answers[i] = q.states[i];
    }
  }
  return q;
}

template <const ItemDraw& How, std::vector<int> (*Table)()>
Question drawn(const BankRow& row, RandomSource& random, bool arabicDigits) {
  return drawItems(row, random, arabicDigits, How, Table());
}

std::string entry(const std::array<const char*, kAnimals + 1>& t, int k) { return t[static_cast<std::size_t>(k)]; }

constexpr ItemDraw kNumberItems{[](int, int answer) { return lessons::numberWord(answer); }, false, true};
constexpr ItemDraw kLetterItems{[](int r, int) { return std::string(lessons::kLetterSounds[static_cast<std::size_t>(r)]); }, true};
constexpr ItemDraw kWordItems{[](int r, int) { return std::string(lessons::kLetterSounds[static_cast<std::size_t>(wordLetter(r))]); },
                       false};
constexpr ItemDraw kCryItems{[](int r, int) { return entry(kCries, r); }, false};
constexpr ItemDraw kNameItems{[](int r, int) { return entry(kAnimalNames, r); }, false};
constexpr ItemDraw kPlantItems{[](int r, int) { return plantSound(r); }, false};

// --- The letter forms: the three forms of the asked letter, in order; the right place is the asked form.
Question drawForms(const BankRow& row, RandomSource& random, bool) {
  Question q;
  const bool lines = !row.test;
  q.right = random.whole(kForms);
  q.answer = q.right;
  if (lines) q.notes = {std::to_string(q.right), std::to_string(q.right % 3)};
  q.sound = formSound(q.right);
  const int l = formLetter(q.right);
  q.states = {3 * l - 2, 3 * l - 1, 3 * l};
  q.answers = q.states;
  q.place = formNumber(q.right);
  if (lines && q.right % 3 == 0)
    for (int v : {q.right, q.right % 3, q.states[0], q.states[1], q.states[2]}) q.after.push_back(std::to_string(v));
  return q;
}

// --- The colours: three different colours, each answer with a picture variant drawn with it.
Question drawColours(const BankRow&, RandomSource& random, bool) {
  Question q;
  q.variant = random.index(3);
  const int r = random.whole(kColours);
  q.right = q.answer = r;
  q.drawn[0] = 3 * r - 2 + q.variant;

  int c1 = 0;
  do {
    q.variant = random.index(3);
    c1 = random.whole(kColours);
  } while (c1 == r);
  q.wrong1 = c1;
  q.drawn[1] = 3 * c1 - 2 + q.variant;

  int c2 = 0, draws = 0;
  do {
    c2 = random.whole(kColours);
    q.variant = random.index(3);
    ++draws;
  } while (c2 == r || c2 == c1);
  q.wrong2 = c2;
  q.drawn[2] = 3 * c2 - 2 + q.variant;

  auto line = [&q](int v, const char* label) { q.notes.push_back(std::to_string(v) + " " + label); };
  for (int i = 0; i < draws; ++i) {
    line(q.drawn[0], "TrueAnswer");
    line(q.drawn[1], "Wrong_character_1H");
    line(q.drawn[2], "Wrong_character_2H");
  }
  line(r, "Correct_characterH");
  line(q.variant, " HHHH");
  line(q.drawn[0], "TrueAnswer");

  q.sound = kColourSounds[static_cast<std::size_t>(r)];
  q.place = random.whole(3);
  q.states = placed(q.place, q.drawn[0], q.drawn[1], q.drawn[2]);
  return q;
}

// By Ask.
const std::array<QuestionKind, 8> kKinds{{
    {"QuizCountPicture", "QuizNumeral", false, countingTable, drawn<kNumberItems, countingTable>},
    {"QuizLetter", "QuizLetterPicture", false, letterTable, drawn<kLetterItems, letterTable>},
    {"QuizWord", "QuizWordPicture", false, none, drawn<kWordItems, none>},
    {"QuizForm", "QuizFormChoice", false, none, drawForms},
    {"QuizListen", "QuizAnimalPicture", true, none, drawn<kCryItems, none>},
    {"QuizAnimal", "QuizAnimalPicture", false, none, drawn<kNameItems, none>},
    {"QuizColour", "QuizColourPicture", false, none, drawColours},
    {"QuizPlant", "QuizPlantPicture", false, none, drawn<kPlantItems, none>},
}};

}  // namespace

const QuestionKind& kindOf(Ask ask) { return kKinds[static_cast<std::size_t>(ask)]; }

Question draw(const BankRow& row, RandomSource& random, bool arabicDigits) {
  return kindOf(row.ask).draw(row, random, arabicDigits);
}

}  // namespace lawha::quizzes

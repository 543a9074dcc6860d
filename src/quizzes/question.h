// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A question as data: one descriptor per kind of bank, and the pure model that draws a
// question from a bank and the random source. The engine poses and wires what it returns;
// a test can draw one without a stage.

#include <array>
#include <string>
#include <vector>

#include "platform/random.h"
#include "quizzes/banks.h"

namespace lawha::quizzes {

struct Question {
  int right = 0;               // the item asked: the prompt clip's state
  int answer = 0;              // the right answer's value
  int wrong1 = 0, wrong2 = 0;  // the wrong answers' values
  int place = 1;               // 1..3: the answer clip that is right
  std::array<int, 3> states{};    // the state each answer clip shows
  std::array<int, 3> answers{};   // what the bank's answer fields keep for each clip
  std::array<int, 3> variants{};  // the picture variant drawn for each clip (the letters)
  std::array<int, 3> drawn{};     // the states drawn for the right and the two wrong answers (the colours)
  int variant = 0;                // the picture variant drawn last (the colours)
  std::string sound;              // the prompt sound
  std::vector<std::string> notes;  // debug lines the bank writes before its prompt sound
  std::vector<std::string> after;  // and after its answers show
};

// A kind of question.
struct QuestionKind {
  const char* prompt;   // the prompt clip's class; state k shows item k
  const char* answers;  // the answer clips' class
  // The prompt is the sound alone: the prompt clip is never set, a repeat button says it
  // again, and going back silences it first.
  bool soundOnly;
  // The bank's table of answer values or first pictures, by item; empty for none.
  std::vector<int> (*table)();
  // DIGITS: Arabic-Indic numerals (read afresh for every question).
  Question (*draw)(const BankRow& row, RandomSource& random, bool arabicDigits);
};

const QuestionKind& kindOf(Ask ask);

// The next question of ROW.
Question draw(const BankRow& row, RandomSource& random, bool arabicDigits);

}  // namespace lawha::quizzes

// SPDX-License-Identifier: GPL-3.0-or-later
// The question model alone, without a stage: every bank's draws are questions its clips can show.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "modules.h"
#include "quizzes/banks.h"
#include "quizzes/question.h"

namespace lawha::quizzes {
namespace {

// Draws 300 seeded questions from each bank and checks them against the clips and sounds of the
// embedded content. The place, item and states must be in range and the three states distinct,
// then the state at the right place is matched to the answer by the bank's kind.
TEST(Question, EveryBankDrawsQuestionsItsClipsCanShowWithOneRightPlace) {
  const auto& c = content::embedded();
  for (const BankRow& row : kBanks) {
    const QuestionKind& kind = kindOf(row.ask);
    const auto* prompt = c.clipClass(kind.prompt);
    const auto* answers = c.clipClass(kind.answers);
    ASSERT_TRUE(prompt && answers) << row.tag;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
      SCOPED_TRACE(std::string(row.tag) + " seed " + std::to_string(seed));
      RandomSource random(seed);
      // Alternating by seed gives each bank 150 draws in either numeral form.
      const bool arabic = seed % 2 == 0;
      const Question q = draw(row, random, arabic);
      // Places count from 1; this also guards the states index below.
      ASSERT_TRUE(q.place >= 1 && q.place <= 3);
      ASSERT_TRUE(q.right >= 1 && q.right <= row.items);
      EXPECT_LE(q.right, prompt->states) << "the prompt clip shows the item asked";
      EXPECT_FALSE(q.sound.empty());
      EXPECT_TRUE(c.sound(q.sound)) << q.sound;
      std::set<int> states(q.states.begin(), q.states.end());
      EXPECT_EQ(states.size(), 3u) << "three different answers";
      for (int s : q.states) EXPECT_TRUE(s >= 1 && s <= answers->states) << s;
      if (row.wrongRange > 0) {
        EXPECT_NE(q.answer, q.wrong1);
        EXPECT_NE(q.answer, q.wrong2);
        EXPECT_NE(q.wrong1, q.wrong2);
      }
      const int shown = q.states[static_cast<std::size_t>(q.place - 1)];  // what the right clip shows
      if (row.ask == Ask::Numbers) {
        // Number 10 is state 11 in the Arabic form and 111 in the other.
        EXPECT_EQ(shown, q.answer + (arabic ? 1 : 101));
      } else if (row.ask == Ask::Forms) {
        // Forms stay in order, so item 41, form 2 of letter 14, must be at place 2.
        EXPECT_EQ(q.place, formNumber(q.right));
      } else if (row.ask == Ask::Colours) {
        // A colour has three states, so the drawn state is compared, not the item: colour 3 may
        // show as 7, 8 or 9.
        EXPECT_EQ(shown, q.drawn[0]);
      }
    }
  }
}

}  // namespace
}  // namespace lawha::quizzes

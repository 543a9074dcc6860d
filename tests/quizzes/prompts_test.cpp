// SPDX-License-Identifier: GPL-3.0-or-later
// What the quizzes show: no prompt shows its answer, every letter's picture and word begins
// with that letter, and the boards show the items their quizzes ask in the same numbering.

#include <gtest/gtest.h>

#include "app/words.h"
#include "boards/boards.h"
#include "lessons/lessons.h"
#include "modules.h"
#include "quizzes/banks.h"

namespace lawha {
namespace {

const content::ClipClass& cls(const std::string& name) {
  const content::ClipClass* cc = content::embedded().clipClass(name);
  if (!cc) throw std::runtime_error("no class " + name);
  return *cc;
}

std::string emojiOf(const std::string& name, int state) {
  const content::Look* l = cls(name).art.look(state);
  return l ? l->emoji : "";
}

// A word begins with letter k; alif also as it carries a hamza or madda.
bool beginsWith(const std::string& word, int k) {
  const std::string plain = unvowelled(word), l = lessons::kLetters[static_cast<std::size_t>(k)];
  if (plain.rfind(l, 0) == 0) return true;
  return k == 1 && (plain.rfind("أ", 0) == 0 || plain.rfind("إ", 0) == 0 || plain.rfind("آ", 0) == 0);
}

TEST(QuizPictures, APromptAsksInAnotherFormThanItsAnswersShow) {
  // The cries are heard: one ear at every state, never an animal.
  for (int k = 1; k <= quizzes::kAnimals; ++k) {
    EXPECT_EQ(emojiOf("QuizListen", k), "👂") << k;
    for (int j = 1; j <= quizzes::kAnimals; ++j) EXPECT_NE(emojiOf("QuizListen", k), emojiOf("QuizAnimalPicture", j));
  }
  // Names are read in the prompt and found among pictures that carry no word.
  struct Named {
    const char* prompt;
    const char* answers;
    int items;
  } named[] = {{"QuizAnimal", "QuizAnimalPicture", quizzes::kAnimals},
               {"QuizPlant", "QuizPlantPicture", quizzes::kPlants},
               {"QuizColour", "QuizColourPicture", quizzes::kColours},
               {"QuizWord", "QuizWordPicture", quizzes::kWords}};
  for (const auto& n : named) {
    EXPECT_EQ(cls(n.prompt).art.kind, content::ArtKind::Glyph) << n.prompt;
    EXPECT_TRUE(cls(n.answers).art.stateText.empty()) << n.answers;
    for (int k = 1; k <= n.items; ++k) EXPECT_FALSE(cls(n.prompt).art.stateText.at(k).empty()) << n.prompt << k;
  }
  // Numbers: that many things to count and no numeral.
  const auto& count = cls("QuizCountPicture");
  EXPECT_TRUE(count.art.stateText.empty());
  for (int r = 1; r <= 60; ++r) EXPECT_EQ(count.art.look(r)->count, (r + 2) / 3) << r;
}

TEST(QuizPictures, EveryLettersWordsBeginWithIt) {
  for (int k = 1; k <= lessons::kLetterCount; ++k)
    for (int h = 0; h < 3; ++h) {
      const int state = 3 * k - 2 + h;
      EXPECT_TRUE(beginsWith(cls("QuizLetterPicture").art.stateText.at(state), k)) << k << " " << h;
      EXPECT_FALSE(emojiOf("QuizLetterPicture", state).empty());
      // The first letter lesson shows the same picture in the same style.
      EXPECT_EQ(emojiOf("LetterPicture_" + std::to_string(k), h + 2), emojiOf("QuizLetterPicture", state));
    }
  for (int i = 1; i <= quizzes::kWords; ++i) {
    EXPECT_TRUE(beginsWith(cls("QuizWord").art.stateText.at(i), quizzes::wordLetter(i))) << i;
    EXPECT_FALSE(emojiOf("QuizWordPicture", i).empty()) << i;
  }
}

TEST(QuizPictures, TheBoardsShowWhatTheirQuizzesAskInTheSameNumbering) {
  for (int k = 1; k <= quizzes::kAnimals; ++k)
    EXPECT_EQ(emojiOf("BoardAnimalPicture_" + std::to_string(k), 1), emojiOf("QuizAnimalPicture", k)) << k;
  for (int k = 1; k <= quizzes::kPlants; ++k)
    EXPECT_EQ(emojiOf("BoardPlantPicture_" + std::to_string(k), 1), emojiOf("QuizPlantPicture", k)) << k;
  for (int k = 1; k <= quizzes::kColours; ++k)
    for (int h = 0; h < 3; ++h)
      EXPECT_EQ(cls("BoardColourPicture_" + std::to_string(k)).art.look(1)->color,
                cls("QuizColourPicture").art.look(3 * k - 2 + h)->color)
          << k;
  // The spoken names agree too: the board's item and the quiz's prompt say the same words.
  const auto& c = content::embedded();
  for (int k = 1; k <= quizzes::kAnimals; ++k)
    EXPECT_EQ(c.sound("BoardAnimalName_" + std::to_string(k))->speech,
              c.sound(quizzes::kAnimalNames[static_cast<std::size_t>(k)])->speech);
}

}  // namespace
}  // namespace lawha

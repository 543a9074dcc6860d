// SPDX-License-Identifier: GPL-3.0-or-later
// Controls, clip classes and sounds of the choice quizzes ("Scene_Tra1".."Scene_Tra8"), the
// four test parts and the test results ("Scene_Test"). Every quiz screen and every test part
// has controls of its own, so no handler wired on one screen is ever heard on another.

#include <string>

#include "app/words.h"
#include "boards/boards.h"
#include "quizzes/banks.h"
#include "quizzes/parts.h"
#include "quizzes/question.h"

namespace lawha::quizzes {

using namespace content;

namespace {

using namespace lessons;

std::string letter(int k) { return lessons::kLetters[static_cast<std::size_t>(k)]; }

ClipClass pictures(std::string name, int states, double w, double h, std::uint32_t color = 0) {
  ClipClass cc{.name = std::move(name), .states = states, .width = w, .height = h};
  cc.art.kind = ArtKind::Picture;
  cc.art.color = color;
  return cc;
}

constexpr Style kStyles[3] = {Style::Animal, Style::Plant, Style::Thing};

// Letter-forms item n as written: alone, at the start of a word, at its end.
std::string formText(int n) {
  constexpr Form kForms[3] = {Form::Isolated, Form::Initial, Form::Final};
  return letterForm(quizzes::formLetter(n), kForms[quizzes::formNumber(n) - 1]);
}

// Where the letter-words item i (1..89) stands in its letter's run: its letter and its word.
const Word& wordItem(int i) {
  const int l = quizzes::wordLetter(i);
  const int first = l == 1 ? 1 : quizzes::kWordRunEnds[static_cast<std::size_t>(l - 1)] + 1;
  return kLetterWords[static_cast<std::size_t>(l)][static_cast<std::size_t>(i - first)];
}

ClipClass emoji(std::string name, int states, double w, double h) {
  ClipClass cc{.name = std::move(name), .states = states, .width = w, .height = h};
  cc.art.kind = ArtKind::Emoji;
  return cc;
}

// A prompt that shows a word for the child to read while the voice says it.
ClipClass words(std::string name, int states) {
  ClipClass cc{.name = std::move(name), .states = states, .width = 250, .height = 130};
  cc.art = {.kind = ArtKind::Glyph, .color = 0x8A6A3A};
  return cc;
}

// A bank that reads an item's name (class NAME) and answers with its pictures (NAMEPicture):
// the first COUNT items of a board's TABLE.
template <std::size_t N>
void addNamesAndPictures(Content& c, const std::string& name, const std::array<boards::Item, N>& table, int count) {
  ClipClass asked = words(name, count);
  ClipClass pic = emoji(name + "Picture", count, 200, 140);
  for (int k = 1; k <= count; ++k) {
    const boards::Item& item = boards::item(table, k);
    asked.art.stateText[k] = unvowelled(item.speech);
    pic.art.looks[k] = {.emoji = item.emoji};
  }
  c.classes.push_back(asked);
  c.classes.push_back(pic);
}

// Every prompt asks in another form than its answers show: count the things and find the
// numeral; hear the letter and find what begins with it; hear and read the name and find the
// picture; hear the cry and find the animal. So no prompt shows its answer.
void addItemClasses(Content& c) {
  // Numbers: that many things to count, in each of the three styles; the answers are numerals
  // in both forms.
  {
    ClipClass cc = emoji("QuizCountPicture", 60, 600, 146);
    for (int r = 1; r <= 60; ++r) {
      const int n = (r + 2) / 3;
      cc.art.looks[r] = {.emoji = countingFigure(n, kStyles[(r - 1) % 3]).emoji, .count = n};
    }
    c.classes.push_back(cc);
    ClipClass digits = pictures("QuizNumeral", 121, 200, 140, 0xBFD7EA);
    for (int n = 0; n <= 20; ++n) {
      digits.art.stateText[n + 1] = arabicIndicDigits(n);
      digits.art.stateText[n + 101] = std::to_string(n);
    }
    c.classes.push_back(digits);
  }
  // Letters: the letter; three pictures of each letter, things whose names begin with it.
  {
    ClipClass cc{.name = "QuizLetter", .states = kLetterCount, .width = 250, .height = 130};
    cc.art.kind = ArtKind::Glyph;
    for (int k = 1; k <= kLetterCount; ++k) cc.art.stateText[k] = letter(k);
    c.classes.push_back(cc);
    ClipClass pics = emoji("QuizLetterPicture", 3 * kLetterCount, 200, 140);
    for (int k = 1; k <= kLetterCount; ++k)
      for (int h = 0; h < 3; ++h) {
        const Word& w = letterWord(k, kStyles[h]);
        pics.art.looks[3 * k - 2 + h] = {.emoji = w.emoji};
        pics.art.stateText[3 * k - 2 + h] = unvowelled(w.speech);
      }
    c.classes.push_back(pics);
  }
  // Letter words: the word to read, its letter said; the answers are pictures alone.
  {
    ClipClass word = words("QuizWord", quizzes::kWords);
    ClipClass pic = emoji("QuizWordPicture", quizzes::kWords, 200, 140);
    for (int i = 1; i <= quizzes::kWords; ++i) {
      word.art.stateText[i] = unvowelled(wordItem(i).speech);
      pic.art.looks[i] = {.emoji = wordItem(i).emoji};
    }
    c.classes.push_back(word);
    c.classes.push_back(pic);
  }
  // Letter forms: the asked form; the three forms of each letter (letter 28's too).
  {
    ClipClass asked{.name = "QuizForm", .states = quizzes::kForms, .width = 250, .height = 130};
    asked.art.kind = ArtKind::Glyph;
    ClipClass choice = pictures("QuizFormChoice", 3 * kLetterCount, 200, 140, 0xD9EAD3);
    for (int n = 1; n <= 3 * kLetterCount; ++n) {
      if (n <= quizzes::kForms) asked.art.stateText[n] = formText(n);
      choice.art.stateText[n] = formText(n);
    }
    c.classes.push_back(asked);
    c.classes.push_back(choice);
  }
  // Animals: the cries are heard, never shown, so their prompt is an ear at every state; the
  // names are read. The answers are the animals' pictures.
  {
    ClipClass listen = emoji("QuizListen", quizzes::kAnimals, 250, 130);
    listen.art.looks[0] = {.emoji = "👂"};
    c.classes.push_back(listen);
    addNamesAndPictures(c, "QuizAnimal", boards::kAnimals, quizzes::kAnimals);
  }
  // Colours: the colour's name; three things of each colour: a patch, a balloon, a splash.
  {
    ClipClass asked = words("QuizColour", quizzes::kColours);
    ClipClass pic{.name = "QuizColourPicture", .states = 3 * quizzes::kColours, .width = 200, .height = 140};
    pic.art.kind = ArtKind::Swatch;
    for (int k = 1; k <= quizzes::kColours; ++k) {
      const boards::Item& colour = boards::item(boards::kColours, k);
      asked.art.stateText[k] = unvowelled(colour.speech);
      for (int h = 0; h < 3; ++h) pic.art.looks[3 * k - 2 + h] = {.color = colour.color, .shape = h};
    }
    c.classes.push_back(asked);
    c.classes.push_back(pic);
  }
  // Plants: the name; the pictures.
  addNamesAndPictures(c, "QuizPlant", boards::kPlants, quizzes::kPlants);
}

// A feedback clip: its art is a child centred on the clip's position, which is the tap point.
ClipClass feedbackClip(const char* name, const char* art, int states, double size) {
  return {.name = name,
          .states = states,
          .scriptStates = {states},
          .children = {{.name = "art", .cls = art, .x = -size / 2, .y = -size / 2, .width = size, .height = size,
                        .fromState = 1, .toState = states}},
          .autoplay = true,
          .pointerInput = false};
}

void addFeedbackClasses(Content& c) {
  ClipClass happy{.name = "QuizStarsArt", .pointerInput = false, .width = 120, .height = 120};
  happy.art = {.kind = ArtKind::Glyph, .stateText = {{1, "★✦★"}}, .color = 0xF5C518};
  c.classes.push_back(happy);
  ClipClass sad{.name = "QuizSadArt", .pointerInput = false, .width = 70, .height = 70};
  sad.art = {.kind = ArtKind::Glyph, .stateText = {{1, "✖"}}, .color = 0x9A9A9A};
  c.classes.push_back(sad);
  // The right-answer stars play for a second and then go, so they do not pile up above later
  // screens; the wrong-answer mark goes at its 24th state.
  c.classes.push_back(feedbackClip("GroupStarsSMAIL", "QuizStarsArt", 30, 120));
  c.classes.push_back(feedbackClip("SadStar", "QuizSadArt", 24, 70));
}

void addControlClasses(Content& c) {
  ClipClass star{.name = "QuizStar", .pointerInput = false, .width = 50, .height = 50};
  star.art = {.kind = ArtKind::Picture, .stateText = {{1, "★"}}, .color = 0xF5C518};
  c.classes.push_back(star);
  star.name = "QuizResultStar";
  star.width = star.height = 110;
  c.classes.push_back(star);
  ClipClass next{.name = "QuizNext", .kind = Kind::Button, .width = 110, .height = 65};
  next.art = {.kind = ArtKind::Button, .stateText = {{1, "التالي ◀"}}, .color = 0x8FD18F};
  c.classes.push_back(next);
  ClipClass title = pictures("QuizTitle", 1, 300, 70, 0xF3E3C3);
  title.pointerInput = false;
  c.classes.push_back(title);
}

void addBankScreen(Content& c, const BankRow& row) {
  auto add = [&](const std::string& name, std::string cls, double x, double y, double w, double h,
                 std::string caption = {}) {
    c.placements.push_back({.id = std::string(row.tag) + "." + name, .name = name, .cls = std::move(cls),
                            .scene = row.scene, .first = row.screen, .last = row.screen, .x = x, .y = y, .width = w,
                            .height = h, .caption = std::move(caption)});
  };
  const QuestionKind& kind = kindOf(row.ask);
  add(row.back, "Button", 20, 15, 90, 50, "رجوع");
  if (kind.soundOnly) add("Repeat_sound", "Button", 120, 15, 120, 50, "أعد الصوت");
  // The star meter, read from the right as the screen is.
  if (row.fields.tints)
    for (int i = 1; i <= kStars; ++i) add("STAR" + std::to_string(i), "QuizStar", 790 - i * 60, 15, 50, 50);
  // Up to twenty things to count need the width of the screen to be counted.
  if (row.ask == Ask::Numbers)
    add("character", kind.prompt, 100, 72, 600, 146);
  else
    add("character", kind.prompt, 275, 75, 250, 130);
  for (int i = 1; i <= 3; ++i)
    add("Figure_" + std::to_string(i), kind.answers, 560 - (i - 1) * 260.0, 225, 200, 140);
  add("button_next", "QuizNext", 345, 395, 110, 65);
}

void addResultScreens(Content& c) {
  auto span = [&](const std::string& id, const std::string& name, std::string cls, int first, int last, double x,
                  double y, double w, double h, std::string caption = {}) {
    c.placements.push_back({.id = id, .name = name, .cls = std::move(cls), .scene = kTestScene,
                            .first = first, .last = last, .x = x, .y = y, .width = w, .height = h,
                            .caption = std::move(caption)});
  };
  span("results.title", "title", "QuizTitle", 40, 83, 250, 50, 300, 70, "نتيجة الاختبار");
  // The stars come on with their judging: all dark on screen 66, then lit one by one.
  for (int i = 1; i <= kStars; ++i) {
    std::string n = std::to_string(i);
    span("results.star" + n, "star" + n, "QuizResultStar", 66, 83, 630 - (i - 1) * 130.0, 180, 110, 110);
  }
  span("results.ToBackButton", "ToBackButton", "Button", 83, 83, 20, 15, 90, 50, "رجوع");
}

// The forms are said as the letter and where in a word it stands.
std::string formSpeech(int n) {
  constexpr const char* kWhere[3] = {"", " فِي أَوَّلِ الْكَلِمَة", " فِي آخِرِ الْكَلِمَة"};
  return std::string(kLetterNames[static_cast<std::size_t>(quizzes::formLetter(n))]) + kWhere[quizzes::formNumber(n) - 1];
}

void addSounds(Content& c) {
  for (int n = 1; n <= quizzes::kForms; ++n) c.sounds.push_back({quizzes::formSound(n), 1.0, formSpeech(n)});
  for (int k = 1; k <= quizzes::kAnimals; ++k) {
    const boards::Item& a = boards::item(boards::kAnimals, k);
    // A cry is its recording where one is found; an animal without one says its name.
    c.sounds.push_back({.name = quizzes::kCries[static_cast<std::size_t>(k)], .seconds = 2.0,
                        .speech = a.cry ? "" : a.speech, .recording = a.cry ? a.cry : ""});
    c.sounds.push_back({quizzes::kAnimalNames[static_cast<std::size_t>(k)], 1.0, a.speech});
  }
  for (int k = 1; k <= quizzes::kColours; ++k)
    c.sounds.push_back({quizzes::kColourSounds[static_cast<std::size_t>(k)], 0.8, boards::item(boards::kColours, k).speech});
  for (int k = 1; k <= quizzes::kPlants; ++k)
    c.sounds.push_back({quizzes::plantSound(k), 1.0, boards::item(boards::kPlants, k).speech});
}

}  // namespace

void addBankScreens(Content& c, std::span<const BankRow> rows) {
  for (const auto& row : rows) addBankScreen(c, row);
}

void addQuizContent(Content& c, std::span<const BankRow> rows) {
  addItemClasses(c);
  addFeedbackClasses(c);
  addControlClasses(c);
  addBankScreens(c, rows);
  addResultScreens(c);
  addSounds(c);
}

}  // namespace lawha::quizzes

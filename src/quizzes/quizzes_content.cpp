// SPDX-License-Identifier: GPL-3.0-or-later
// Controls, clip classes and sounds of the choice quizzes ("Scene_Tra1".."Scene_Tra8"), the
// four test parts and the test results ("Scene_Test"). Every quiz screen and every test part
// has controls of its own, so no handler wired on one screen is ever heard on another.

#include <string>

#include "quizzes/banks.h"
#include "quizzes/parts.h"
#include "quizzes/question.h"

namespace lawha::quizzes {

using namespace content;

namespace {


std::string letter(int k) { return lessons::kLetters[static_cast<std::size_t>(k)]; }

ClipClass pictures(std::string name, int states, double w, double h, std::uint32_t color = 0) {
  ClipClass cc{.name = std::move(name), .states = states, .width = w, .height = h};
  cc.art.kind = ArtKind::Picture;
  cc.art.color = color;
  return cc;
}

const char* const kStyleWords[3] = {"أرنب", "وردة", "كرة"};
const char* const kAnimalWords[kAnimals + 1] = {
    "",    "أسد", "بقرة", "تمساح", "جمل", "حصان", "حمار", "خروف", "دب",  "ديك", "ذئب", "شمبانزي",
    "صقر", "ضبع", "ضفدع", "طائر",  "ماعز", "غراب", "فهد",  "فيل",  "قط", "كلب", "نمر"};
const char* const kColourWords[kColours + 1] = {"",        "أزرق", "أخضر", "أصفر", "رمادي", "برتقالي",
                                                          "وردي", "أحمر", "بنفسجي", "أسود", "بني"};
const char* const kColourShapes[3] = {"●", "■", "▲"};

// Letter-forms item n as written: alone, at the start of a word, at its end.
std::string formText(int n) {
  std::string l = letter(formLetter(n)), t = "ـ";
  switch (formNumber(n)) {
    case 1: return l;
    case 2: return l + t;
    default: return t + l;
  }
}

void addItemClasses(Content& c) {
  // Numbers: three counting pictures per number; the answers are numerals in both forms.
  {
    ClipClass cc = pictures("QuizCountPicture", 60, 250, 130);
    for (int r = 1; r <= 60; ++r)
      cc.art.stateText[r] = lessons::arabicIndicDigits((r + 2) / 3) + " " + kStyleWords[(r - 1) % 3];
    c.classes.push_back(cc);
    ClipClass digits = pictures("QuizNumeral", 121, 200, 140, 0xBFD7EA);
    for (int n = 0; n <= 20; ++n) {
      digits.art.stateText[n + 1] = lessons::arabicIndicDigits(n);
      digits.art.stateText[n + 101] = std::to_string(n);
    }
    c.classes.push_back(digits);
  }
  // Letters: the letter; three pictures of each letter.
  {
    ClipClass cc{.name = "QuizLetter", .states = lessons::kLetterCount, .width = 250, .height = 130};
    cc.art.kind = ArtKind::Glyph;
    for (int k = 1; k <= lessons::kLetterCount; ++k) cc.art.stateText[k] = letter(k);
    c.classes.push_back(cc);
    ClipClass pics = pictures("QuizLetterPicture", 3 * lessons::kLetterCount, 200, 140);
    for (int k = 1; k <= lessons::kLetterCount; ++k)
      for (int h = 0; h < 3; ++h) pics.art.stateText[3 * k - 2 + h] = letter(k) + " · " + kStyleWords[h];
    c.classes.push_back(pics);
  }
  // Letter words: each word and its picture, numbered within its letter's run.
  {
    ClipClass word = pictures("QuizWord", kWords, 250, 130, 0xF3E3C3);
    ClipClass pic = pictures("QuizWordPicture", kWords, 200, 140);
    for (int i = 1; i <= kWords; ++i) {
      int l = wordLetter(i);
      int first = l == 1 ? 1 : kWordRunEnds[static_cast<std::size_t>(l - 1)] + 1;
      word.art.stateText[i] = letter(l) + "ـ " + lessons::arabicIndicDigits(i - first + 1);
      pic.art.stateText[i] = "صورة " + letter(l) + " " + lessons::arabicIndicDigits(i - first + 1);
    }
    c.classes.push_back(word);
    c.classes.push_back(pic);
  }
  // Letter forms: the asked form; the three forms of each letter (letter 28's too).
  {
    ClipClass asked{.name = "QuizForm", .states = kForms, .width = 250, .height = 130};
    asked.art.kind = ArtKind::Glyph;
    ClipClass choice = pictures("QuizFormChoice", 3 * lessons::kLetterCount, 200, 140, 0xD9EAD3);
    for (int n = 1; n <= 3 * lessons::kLetterCount; ++n) {
      if (n <= kForms) asked.art.stateText[n] = formText(n);
      choice.art.stateText[n] = formText(n);
    }
    c.classes.push_back(asked);
    c.classes.push_back(choice);
  }
  // Animals: the prompt clip (which the cries quiz never sets) and the pictures.
  {
    ClipClass asked = pictures("QuizAnimal", kAnimals, 250, 130, 0xF3E3C3);
    ClipClass pic = pictures("QuizAnimalPicture", kAnimals, 200, 140);
    for (int k = 1; k <= kAnimals; ++k) asked.art.stateText[k] = pic.art.stateText[k] = kAnimalWords[k];
    c.classes.push_back(asked);
    c.classes.push_back(pic);
  }
  // Colours: the colour's name; three pictures of each colour.
  {
    ClipClass asked = pictures("QuizColour", kColours, 250, 130, 0xF3E3C3);
    ClipClass pic = pictures("QuizColourPicture", 3 * kColours, 200, 140);
    for (int k = 1; k <= kColours; ++k) {
      asked.art.stateText[k] = kColourWords[k];
      for (int h = 0; h < 3; ++h)
        pic.art.stateText[3 * k - 2 + h] = std::string(kColourShapes[h]) + " " + kColourWords[k];
    }
    c.classes.push_back(asked);
    c.classes.push_back(pic);
  }
  // Plants.
  {
    ClipClass asked = pictures("QuizPlant", kPlants, 250, 130, 0xF3E3C3);
    ClipClass pic = pictures("QuizPlantPicture", kPlants, 200, 140);
    for (int k = 1; k <= kPlants; ++k) asked.art.stateText[k] = pic.art.stateText[k] = "نبتة " + lessons::arabicIndicDigits(k);
    c.classes.push_back(asked);
    c.classes.push_back(pic);
  }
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

void addSounds(Content& c) {
  for (int n = 1; n <= kForms; ++n) c.sounds.push_back({formSound(n), 1.0});
  for (int k = 1; k <= kAnimals; ++k) {
    c.sounds.push_back({kCries[static_cast<std::size_t>(k)], 2.0});
    c.sounds.push_back({kAnimalNames[static_cast<std::size_t>(k)], 1.0});
  }
  for (int k = 1; k <= kColours; ++k) c.sounds.push_back({kColourSounds[static_cast<std::size_t>(k)], 0.8});
  for (int k = 1; k <= kPlants; ++k) c.sounds.push_back({plantSound(k), 1.0});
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

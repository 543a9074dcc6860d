// SPDX-License-Identifier: GPL-3.0-or-later
// Controls, clip classes and sounds of the three letter lessons ("Scene_2", "Scene_3",
// "Scene_4"): 28 screens each, screen k showing letter k.

#include "app/words.h"
#include "lessons/items.h"
#include "lessons/letter_table.h"
#include "content/scenes.h"
#include "lessons/letters.h"

#include <string>


#include "lessons/sticker_panel_content.h"

namespace lawha::lessons {

using namespace content;

namespace {

constexpr int N = kLetterCount;

std::string letter(int k) { return k >= 1 && k <= N ? kLetters[static_cast<std::size_t>(k)] : ""; }

// A clip of 28 states whose state k shows letter k, large.
ClipClass letterGlyphs(std::string name, double w, double h, bool pointerInput) {
  ClipClass cc{.name = std::move(name), .states = N, .pointerInput = pointerInput, .width = w, .height = h};
  cc.art.kind = ArtKind::Glyph;
  for (int k = 1; k <= N; ++k) cc.art.stateText[k] = letter(k);
  return cc;
}

// The letter's written forms: isolated, initial, medial, final. The six letters that join only
// the letter before them have two forms.
std::string letterForms(int k) {
  const std::string gap = "   ";
  if (!joinsLeft(k)) return letterForm(k, Form::Isolated) + gap + letterForm(k, Form::Final);
  return letterForm(k, Form::Isolated) + gap + letterForm(k, Form::Initial) + gap + letterForm(k, Form::Medial) +
         gap + letterForm(k, Form::Final);
}

// The first lesson's picture for letter k: state 1 blank, then one picture per style, each a
// thing whose name begins with the letter, its name beneath.
ClipClass letterPicture(int k) {
  ClipClass cc{.name = "LetterPicture_" + std::to_string(k), .states = 4, .pointerInput = false,
               .width = 440, .height = 300};
  cc.art.kind = ArtKind::Emoji;
  cc.art.blank = {1};
  for (Style s : {Style::Animal, Style::Plant, Style::Thing}) {
    const Word& w = letterWord(k, s);
    const int state = static_cast<int>(s) + 1;
    cc.art.looks[state] = {.emoji = w.emoji};
    cc.art.stateText[state] = unvowelled(w.speech);
  }
  return cc;
}

// A letter panel: 28 stickers in two rows, each with its letter on top.
ClipClass letterStickerPanel(const std::string& cls) {
  return stickerPanelClass(cls, N, 14, [](ClipClass& cc, const StickerCell& s) {
    cc.children.push_back({.name = "L" + std::to_string(s.k), .cls = "StickerLetter", .x = s.x + 4, .y = s.y + 4,
                           .width = s.size - 8, .height = s.size - 8, .caption = letter(s.k)});
  });
}

// One lesson's placements. What the lesson wires on its first screen only lives on over all
// 28 screens, so the handlers stay with it for the whole visit.
class LessonScreens {
 public:
  LessonScreens(Content& c, std::string scene, std::string tag) : c_(c), scene_(std::move(scene)), tag_(std::move(tag)) {}

  void all(const std::string& name, std::string cls, double x, double y, double w, double h, std::string caption = {},
           int z = 0) {
    c_.placements.push_back({.id = tag_ + "." + name, .name = name, .cls = std::move(cls), .scene = scene_, .first = 1,
                             .last = N, .x = x, .y = y, .width = w, .height = h, .caption = std::move(caption), .z = z});
  }
  void one(int k, const std::string& name, std::string cls, double x, double y, double w, double h, int state = 1,
           std::string caption = {}) {
    c_.placements.push_back({.id = tag_ + "." + name + "." + std::to_string(k), .name = name, .cls = std::move(cls),
                             .scene = scene_, .first = k, .last = k, .x = x, .y = y, .width = w, .height = h,
                             .state = state, .caption = std::move(caption)});
  }
  // The arrows of letter k, labelled with the neighbouring letters. Past the lesson's ends they
  // lead into the neighbouring scenes: their label then shows nothing and the arrow says where.
  void arrows(int k, const std::string& before, const std::string& after) {
    if (k < N)
      one(k, "button_next", "LetterArrow", 20, 395, 110, 70);
    else
      one(k, "button_next", "LetterArrowOut", 20, 395, 110, 70, 1, after);
    if (k > 1)
      one(k, "button_previous", "LetterArrow", 670, 395, 110, 70);
    else
      one(k, "button_previous", "LetterArrowOut", 670, 395, 110, 70, 1, before);
  }

 private:
  Content& c_;
  std::string scene_, tag_;
};

}  // namespace

namespace {

void addLetterClasses(Content& c) {
  c.classes.push_back(letterGlyphs("BigLetter", 160, 160, true));
  c.classes.push_back(letterGlyphs("ArrowLetter", 40, 40, false));
  {
    ClipClass arrow{.name = "LetterArrow",
                    .children = {{.name = "Sayılar", .cls = "ArrowLetter", .x = 35, .y = 15, .width = 40, .height = 40}},
                    .kind = Kind::Button, .width = 110, .height = 70};
    arrow.art.kind = ArtKind::Button;
    c.classes.push_back(arrow);
    arrow.name = "LetterArrowOut";
    arrow.children[0].visible = false;
    c.classes.push_back(arrow);
  }
  {
    ClipClass forms{.name = "LetterForms", .states = N, .pointerInput = false, .width = 600, .height = 200};
    forms.art.kind = ArtKind::Glyph;
    for (int k = 1; k <= N; ++k) forms.art.stateText[k] = letterForms(k);
    c.classes.push_back(forms);
  }
  {
    ClipClass label{.name = "StickerLetter", .pointerInput = false, .width = 40, .height = 40};
    label.art.kind = ArtKind::Glyph;
    c.classes.push_back(label);
  }
  for (int k = 1; k <= N; ++k) c.classes.push_back(letterPicture(k));
  for (const char* panel : {"Symbol111copy_386", "Symbol111copy2_500", "Symbol111copy3_609"})
    c.classes.push_back(letterStickerPanel(panel));
}

void addLessonScreens(Content& c) {
  const std::string opener = "أ ب ت";

  // The first lesson: the big letter, its picture in the stored style, the style buttons, the
  // writing board.
  {
    LessonScreens s(c, content::kSceneLetters1, "letters1");
    s.all("button_back_2", "Button", 20, 15, 90, 50, "رجوع");
    s.all("book", "Button", 120, 15, 90, 50, "اكتب");
    s.all("exercises", "Button", 220, 15, 100, 50, "تمارين");
    s.all("speedy", "Button", 330, 15, 140, 50, opener);
    s.all("style_Animal", "StyleAnimal", 690, 100, 90, 60);
    s.all("style_Plant", "StylePlant", 690, 170, 90, 60);
    s.all("style_Thing", "StyleThing", 690, 240, 90, 60);
    s.all("Sayılar", "BigLetter", 40, 110, 160, 160);
    s.all("STIKER", "Symbol111copy_386", 0, kPanelClosed, 800, 200, {}, 100);
    for (int k = 1; k <= N; ++k) {
      s.one(k, "Figure_2", "LetterPicture_" + std::to_string(k), 230, 80, 440, 300);
      s.arrows(k, "٢٠", letter(1));
    }
  }
  // The second lesson: the big letter alone.
  {
    LessonScreens s(c, content::kSceneLetters2, "letters2");
    s.all("button_back_2", "Button", 20, 15, 90, 50, "رجوع");
    s.all("exercises", "Button", 220, 15, 100, 50, "تمارين");
    s.all("speedy", "Button", 330, 15, 140, 50, opener);
    s.all("Sayılar", "BigLetter", 250, 90, 300, 280);
    s.all("STIKER", "Symbol111copy2_500", 0, kPanelClosed, 800, 200, {}, 100);
    for (int k = 1; k <= N; ++k) s.arrows(k, letter(N), letter(1));
  }
  // The third lesson: the letter's written forms; no big letter to tap.
  {
    LessonScreens s(c, content::kSceneLetters3, "letters3");
    s.all("button_back_2", "Button", 20, 15, 90, 50, "رجوع");
    s.all("Exer", "Button", 220, 15, 100, 50, "تمارين");
    s.all("speedy", "Button", 330, 15, 140, 50, opener);
    s.all("STIKER", "Symbol111copy3_609", 0, kPanelClosed, 800, 200, {}, 100);
    for (int k = 1; k <= N; ++k) {
      s.one(k, "forms", "LetterForms", 100, 120, 600, 200, k);
      s.arrows(k, letter(N), "الحيوانات");
    }
  }
}

}  // namespace

void addLettersContent(Content& c) {
  addLetterClasses(c);
  addLessonScreens(c);
  // The letters' names: a short syllable or two each.
  for (int k = 1; k <= N; ++k) {
    std::string name = kLetterSounds[static_cast<std::size_t>(k)];
    c.sounds.push_back({name, name.size() <= 3 ? 0.8 : 1.0, kLetterNames[static_cast<std::size_t>(k)]});
  }
}

}  // namespace lawha::lessons

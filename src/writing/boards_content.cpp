// SPDX-License-Identifier: GPL-3.0-or-later
// Controls, clip classes and sounds of the writing boards: "Scene_WNA" and "Scene_WNE" with the
// numerals 0 to 10, "Scene_WL" with the 28 letters.

#include <string>

#include "writing/boards.h"
#include "content/numbered.h"

namespace lawha::writing {

namespace {

using namespace content;

std::string numeral(int n, bool western) { return western ? std::to_string(n) : lessons::arabicIndicDigits(n); }

std::string letter(int k) { return k >= 1 && k <= lessons::kLetterCount ? lessons::kLetters[static_cast<std::size_t>(k)] : ""; }

// What a board shows to trace: state k is screen k's numeral or letter, large.
ClipClass boardClass(const BoardScene& s) {
  ClipClass cc{.name = std::string("WritingBoard_") + s.scene, .states = s.boards, .width = kBoardWidth,
               .height = kBoardHeight};
  cc.art = {.kind = ArtKind::Glyph, .color = 0x9AA7B8};
  for (int k = 1; k <= s.boards; ++k) cc.art.stateText[k] = s.letters ? letter(k) : numeral(k - 1, s.western);
  return cc;
}

// The arrows' label: state m shows the numeral m, state m+100 the same in Western digits. The
// states asked for past the numerals (11, 111 and 99, where an arrow leads out of its board)
// show nothing but the arrow. A clip asked for a state below 1 shows state 1, so the previous
// arrows of numerals 0 and 1 carry labels of their own whose state 1 says what they lead to.
enum class Below1 { One, Zero, Out };

std::string arrowLabelName(Below1 b) {
  switch (b) {
    case Below1::One: return "WritingArrowNumeral";
    case Below1::Zero: return "WritingArrowNumeral_0";
    case Below1::Out: return "WritingArrowNumeral_Out";
  }
  return {};
}

ClipClass arrowLabel(Below1 b) {
  constexpr int kStates = 111;
  ClipClass cc{.name = arrowLabelName(b), .states = kStates, .pointerInput = false, .width = 40, .height = 40};
  cc.art.kind = ArtKind::Glyph;
  for (int m = 1; m <= 10; ++m) cc.art.stateText[m] = lessons::arabicIndicDigits(m);
  for (int m = 0; m <= 10; ++m) cc.art.stateText[100 + m] = std::to_string(m);
  if (b == Below1::Zero) cc.art.stateText[1] = lessons::arabicIndicDigits(0);
  if (b == Below1::Out) cc.art.stateText.erase(1);
  for (int s = 1; s <= kStates; ++s)
    if (!cc.art.stateText.count(s)) cc.art.blank.insert(s);
  return cc;
}

std::string arrowName(Below1 b) {
  switch (b) {
    case Below1::One: return "WritingArrow";
    case Below1::Zero: return "WritingArrow_0";
    case Below1::Out: return "WritingArrow_Out";
  }
  return {};
}

ClipClass arrowClass(std::string name, std::string label, bool labelShown) {
  ClipClass cc{.name = std::move(name),
               .children = {{.name = "Sayılar", .cls = std::move(label), .x = 35, .y = 10, .width = 40,
                             .height = 40, .visible = labelShown}},
               .kind = Kind::Button,
               .width = 110,
               .height = 60};
  cc.art.kind = ArtKind::Button;
  return cc;
}

// A pen in its own colour.
ClipClass penClass(int k) {
  ClipClass cc{.name = "WritingPen_" + std::to_string(k), .width = 70, .height = 46};
  cc.art = {.kind = ArtKind::Picture, .stateText = {{1, " "}}, .color = content::nth(kPenColors, k)};
  return cc;
}

// A pen's sparkle: nothing at rest; once started it twinkles on.
ClipClass sparkleClass() {
  ClipClass cc{.name = "PenSparkle", .states = 6, .pointerInput = false, .width = 30, .height = 30};
  cc.art = {.kind = ArtKind::Glyph, .color = 0xF2B705, .blank = {1}};
  for (int s = 2; s <= 6; ++s) cc.art.stateText[s] = s % 2 ? "✧" : "✦";
  return cc;
}

class Screens {
 public:
  Screens(Content& c, const BoardScene& s) : c_(c), s_(s) {}

  // A control of every screen of the board: it lives on, with its scale and listeners.
  void all(const std::string& name, std::string cls, double x, double y, double w, double h, std::string caption = {}) {
    c_.placements.push_back({.id = std::string(s_.scene) + "." + name, .name = name, .cls = std::move(cls),
                             .scene = s_.scene, .first = 1, .last = s_.boards, .x = x, .y = y, .width = w,
                             .height = h, .caption = std::move(caption), .z = 1});
  }
  void one(int k, const std::string& name, std::string cls, double x, double y, double w, double h, int state = 1,
           std::string caption = {}) {
    c_.placements.push_back({.id = std::string(s_.scene) + "." + name + "." + std::to_string(k), .name = name,
                             .cls = std::move(cls), .scene = s_.scene, .first = k, .last = k, .x = x, .y = y,
                             .width = w, .height = h, .state = state, .caption = std::move(caption)});
  }

 private:
  Content& c_;
  const BoardScene& s_;
};

}  // namespace

void addContent(Content& c) {
  for (const auto& s : kScenes) c.classes.push_back(boardClass(s));
  for (Below1 b : {Below1::One, Below1::Zero, Below1::Out}) {
    c.classes.push_back(arrowLabel(b));
    c.classes.push_back(arrowClass(arrowName(b), arrowLabelName(b), true));
  }
  // The letter board's arrows say the neighbouring letter; their numeral label stays hidden.
  c.classes.push_back(arrowClass("WritingLetterArrow", "WritingArrowNumeral", false));
  for (int k = 1; k <= kPenCount; ++k) c.classes.push_back(penClass(k));
  c.classes.push_back(sparkleClass());

  for (const auto& s : kScenes) {
    Screens sc(c, s);
    // The pens live on over the board's screens, so a pen keeps its size from screen to screen.
    for (int k = 1; k <= kPenCount; ++k) {
      const std::string n = std::to_string(k);
      double y = 14 + (k - 1) * 64.0;
      sc.all("pen_" + n, "WritingPen_" + n, 660, y, 70, 46);
      sc.all("star_" + n, "PenSparkle", 620, y + 8, 30, 30);
    }
    sc.all("btnErase", "Button", 650, 405, 130, 60, "امسح");
    sc.all("button_back_6", "Button", 20, 415, 100, 55, "رجوع");
    for (int k = 1; k <= s.boards; ++k) {
      sc.one(k, "board", std::string("WritingBoard_") + s.scene, 0, 0, kBoardWidth, kBoardHeight, k);
      if (!s.letters) {
        sc.one(k, "NEXT_S", arrowName(Below1::One), 200, 412, 110, 60);
        sc.one(k, "Prev_S", arrowName(k == 1 ? Below1::Out : k == 2 ? Below1::Zero : Below1::One), 420, 412, 110, 60);
        continue;
      }
      // After letter 28 come screens nothing is drawn for: no arrow leads there.
      if (k < lessons::kLetterCount) sc.one(k, "NEXT_S", "WritingLetterArrow", 200, 412, 110, 60, 1, letter(k + 1));
      sc.one(k, "Prev_S", "WritingLetterArrow", 420, 412, 110, 60, 1, k > 1 ? letter(k - 1) : "10");
    }
  }

  // The eraser says its name; the pens' sound is the gift sound, no word.
  c.sounds.push_back({"ERASER", 0.7, "مِمْحَاة"});
}

}  // namespace lawha::writing

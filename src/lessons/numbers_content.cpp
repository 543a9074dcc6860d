// SPDX-License-Identifier: GPL-3.0-or-later
// Controls, clip classes and sounds of the numbers lesson ("Scene_1"): twenty counting screens.

#include "lessons/counting_groups.h"
#include "lessons/items.h"
#include "content/scenes.h"
#include "lessons/numbers.h"

#include <algorithm>
#include <cstdio>


#include "lessons/sticker_panel_content.h"

namespace lawha::lessons {

using namespace content;

namespace {

using S = Style;

// Sixty number and style pairs are possible but only 57 have a row: 6, 17 and 19 have no Thing
// group, and countingGroup returns null for those. The size is written out here and again in the
// return type of countingGroups, so a new row means changing both. Each class name is used twice,
// by groupClass to define the clip and by figureClassDef to place it.
constexpr std::array<CountingGroup, 57> kGroups{{
    {1, S::Animal, "Shape_1_127", 2, 1, 2},
    {1, S::Plant, "Shape_2_150", 10, 1, 2},
    {1, S::Thing, "Shape_3_152", 11, 1, 2},
    {2, S::Animal, "Shape_1copy_240", 25, 2, 3},
    {2, S::Plant, "Shape_2copy_242", 23, 1, 2},
    {2, S::Thing, "Shape_3copy_244", 24, 1, 2},
    {3, S::Animal, "Shape_1copy2_247", 27},
    {3, S::Plant, "Shape_2copy2_249", 24},
    {3, S::Thing, "Shape_3copy2_251", 23},
    {4, S::Animal, "Shape_1copy3_254", 31},
    {4, S::Plant, "Shape_2copy3_256", 24},
    {4, S::Thing, "Shape_3copy3_258", 23},
    {5, S::Animal, "Shape_1copy4_261", 37},
    {5, S::Plant, "Shape_2copy4_263", 29},
    {5, S::Thing, "Shape_3copy4_265", 32},
    {6, S::Animal, "Shape_1copy5_268", 41},
    {6, S::Plant, "Shape_2copy5_270", 35},
    {7, S::Animal, "Shape_1copy6_275", 38},
    {7, S::Plant, "Shape_2copy6_277", 34},
    {7, S::Thing, "Shape_3copy6_279", 31},
    {8, S::Animal, "Shape_1copy7_282", 38},
    {8, S::Plant, "Shape_2copy7_284", 34},
    {8, S::Thing, "Shape_3copy7_286", 36},
    {9, S::Animal, "Shape_1copy8_289", 46},
    {9, S::Plant, "Shape_2copy8_291", 31},
    {9, S::Thing, "Shape_3copy8_293", 36},
    {10, S::Animal, "Shape_1copy9_296", 47},
    {10, S::Plant, "Shape_2copy9_298", 40},
    {10, S::Thing, "Shape_3copy9_300", 39},
    {11, S::Animal, "Shape_1copy10_303", 40},
    {11, S::Plant, "Shape_2copy10_305", 39},
    {11, S::Thing, "Shape_3copy10_307", 45},
    {12, S::Animal, "Shape_1copy11_313", 50},
    {12, S::Plant, "Shape_2copy11_315", 43},
    {12, S::Thing, "Shape_3copy11_317", 57},
    {13, S::Animal, "Shape_1copy12_320", 48},
    {13, S::Plant, "Shape_2copy12_322", 47},
    {13, S::Thing, "Shape_3copy12_324", 53},
    {14, S::Animal, "Shape_1copy13_327", 44},
    {14, S::Plant, "Shape_2copy13_329", 38},
    {14, S::Thing, "Shape_3copy13_331", 59},
    {15, S::Animal, "Shape_1copy14_334", 46},
    {15, S::Plant, "Shape_2copy14_336", 56},
    {15, S::Thing, "Shape_3copy14_338", 57},
    {16, S::Animal, "Shape_1copy15_341", 59},
    {16, S::Plant, "Shape_2copy15_343", 56},
    {16, S::Thing, "Shape_3copy15_345", 53},
    {17, S::Animal, "Shape_1copy16_348", 46},
    {17, S::Plant, "Shape_2copy16_350", 45},
    {18, S::Animal, "Shape_1copy17_355", 52},
    {18, S::Plant, "Shape_2copy17_357", 43},
    {18, S::Thing, "Shape_3copy17_359", 42},
    {19, S::Animal, "Shape_1copy18_362", 40},
    {19, S::Plant, "Shape_2copy18_364", 42},
    {20, S::Animal, "Shape_1copy19_369", 44},
    {20, S::Plant, "Shape_2copy19_371", 41},
    {20, S::Thing, "Shape_3copy19_373", 40},
}};

std::string westernDigits(int n) { return std::to_string(n); }

constexpr const char* kStyleLetters = "APT";

// What a counting screen counts: a picture of its figure with the running count beneath. Up to
// ten stand in two rows of large cells, more in four rows of small ones.
std::string countItemClass(int number, Style s) {
  return std::string("CountItem") + kStyleLetters[static_cast<int>(s) - 1] + std::to_string(number);
}
constexpr double kFigureW = 440, kFigureH = 300, kCountH = 34;
constexpr int kCountCols = 5;
double cellHeight(int number) { return number <= 10 ? kFigureH / 2 : kFigureH / 4; }

ClipClass groupClass(const CountingGroup& g) {
  ClipClass cc{.name = g.cls, .states = g.wiring, .scriptStates = {g.wiring}, .autoplay = g.waiting == 0,
               .width = kFigureW, .height = kFigureH};
  cc.art.kind = ArtKind::None;
  constexpr int cols = kCountCols;
  constexpr double cellW = kFigureW / cols;
  const double cellH = cellHeight(g.number);
  // A short count stands in the middle of the figure, not in its corner.
  const int used = std::min(g.number, cols), rows = (g.number + cols - 1) / cols;
  const double left = (kFigureW - used * cellW) / 2, top = (kFigureH - rows * cellH) / 2;
  for (int i = 1; i <= g.number; ++i) {
    // The pictures come on one after another during the intro; all are there at the wiring state.
    // They are counted from the right, as the numerals read.
    int from = 1 + (i - 1) * (g.wiring - 1) / g.number;
    cc.children.push_back({.name = "G" + std::to_string(i), .cls = countItemClass(g.number, g.style),
                           .x = left + (used - 1 - (i - 1) % cols) * cellW + 8, .y = top + ((i - 1) / cols) * cellH + 6,
                           .width = cellW - 16, .height = cellH - 12, .fromState = from, .toState = g.wiring});
  }
  return cc;
}

// State 1 gets no child and is the blank figure; each style then has one state of its own that
// holds its group. StickerPanel::jump relies on the blank state when it sends a figure to state 1.
ClipClass figureClassDef(int number) {
  ClipClass cc{.name = figureClass(number), .states = 4, .width = kFigureW, .height = kFigureH};
  cc.art.kind = ArtKind::None;
  for (Style s : {Style::Animal, Style::Plant, Style::Thing}) {
    const CountingGroup* g = countingGroup(number, s);
    if (!g) continue;  // this style has no group for this number: its state shows nothing
    // This has to agree with PictureStyle::show, which sends the figure to index + 2, so that
    // Animal, Plant and Thing land on states 2, 3 and 4.
    int state = static_cast<int>(s) + 1;
    // The child exists in that single state only, so changing the style swaps one group for
    // another. A group that waits is entered at its waiting state, the others at state 1, from
    // where they play.
    cc.children.push_back({.name = "shape_" + std::to_string(static_cast<int>(s)), .cls = g->cls,
                           .width = kFigureW, .height = kFigureH, .fromState = state, .toState = state,
                           .state = g->waiting > 0 ? g->waiting : 1});
    if (g->waiting > 0) cc.scriptStates.push_back(state);  // this figure starts its groups itself
  }
  return cc;
}

// A digit clip: state n+1 shows n in Arabic-Indic digits, state n+101 in Western digits.
ClipClass digitClip() {
  // 121 is the highest state used, 20 + 101. The number 7 is in state 8 or, in Western digits, in
  // state 108; states 22 to 100 get no text.
  ClipClass cc{.name = "DigitClip", .states = 121, .width = 60, .height = 60};
  cc.art.kind = ArtKind::Glyph;
  for (int n = 0; n <= 20; ++n) {
    cc.art.stateText[n + 1] = arabicIndicDigits(n);
    cc.art.stateText[n + 101] = westernDigits(n);
  }
  return cc;
}

// The arrows' numeral: state m shows the neighbouring number m itself, state m+100 in Western
// digits. Past number 20 the next arrow leads into the letters, so it shows the first letter.
ClipClass arrowNumeral() {
  // The numbering is one off from DigitClip: 7 is state 7 here but state 8 there, so a state
  // number must not be carried from one clip to the other. Pointer input is off so that a tap on
  // the numeral reaches the arrow under it.
  ClipClass cc{.name = "ArrowNumeral", .states = 121, .pointerInput = false, .width = 40, .height = 40};
  cc.art.kind = ArtKind::Glyph;
  for (int m = 1; m <= 20; ++m) {
    cc.art.stateText[m] = arabicIndicDigits(m);
    cc.art.stateText[m + 100] = westernDigits(m);
  }
  // 21 is the neighbour that the arrow of screen 20 asks for. The letter is set in both ranges
  // because it does not depend on the numeral form.
  cc.art.stateText[21] = cc.art.stateText[121] = "ا";
  return cc;
}

// State 1 is the plain button and state 2 the ticked one; PictureStyle::show puts the chosen
// button in state 2 and the other two in state 1.
ClipClass styleButton(const char* name, const char* caption) {
  ClipClass cc{.name = name, .states = 2, .width = 90, .height = 60};
  cc.art.kind = ArtKind::Button;
  cc.art.stateText[1] = caption;
  cc.art.stateText[2] = std::string("✔ ") + caption;
  return cc;
}

// The numbers sticker panel: stickers S1..S20 in two rows, their numerals in both forms on
// top (they let touches through to the sticker below), and the close control.
ClipClass numbersStickerPanel() {
  return stickerPanelClass("Symbol111_195", 20, 10, [](ClipClass& cc, const StickerCell& s) {
    std::string n = std::to_string(s.k);
    // With ten stickers in a row the sticker size is 64, so the inset is 12 and the label 40 wide.
    // Both numeral forms take the same square, so only one of SA and SE should be visible at a
    // time.
    double inset = s.size * 0.1875, label = s.size - 2 * inset;
    cc.children.push_back({.name = "SA" + n, .cls = "NumeralLabel", .x = s.x + inset, .y = s.y + inset,
                           .width = label, .height = label, .caption = arabicIndicDigits(s.k)});
    cc.children.push_back({.name = "SE" + n, .cls = "NumeralLabel", .x = s.x + inset, .y = s.y + inset,
                           .width = label, .height = label, .caption = westernDigits(s.k)});
  });
}

}  // namespace

const std::array<CountingGroup, 57>& countingGroups() { return kGroups; }

// The search is linear and gives the first match, so a second row for the same number and style
// would never be found. The pointer leads into the constant table and stays valid for the whole
// run; null means that the pair has no group, as with 6 and Thing.
const CountingGroup* countingGroup(int number, Style style) {
  for (const auto& g : kGroups)
    if (g.number == number && g.style == style) return &g;
  return nullptr;
}

// Numbers 1 and 2 have irregular names; from 3 on the suffix is one less than the number, so 3
// gives Figure_1copy2 and 20 gives Figure_1copy19. There is no range check, and addNumberClasses
// defines these classes for 1 to 20 only.
std::string figureClass(int number) {
  if (number == 1) return "Figure_1_126";
  if (number == 2) return "Figure_1copy_239";
  return "Figure_1copy" + std::to_string(number - 1);
}

// Numbers are padded to two digits, so 7 becomes WNumber_07. addNumbersContent registers the
// sounds under names built here, so a caller should build the name here too.
std::string numberWord(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "WNumber_%02d", n);
  return name;
}

std::string arabicIndicDigits(int n) {
  std::string out;
  for (char d : std::to_string(n)) {
    // A minus sign is dropped here, so -5 would come out as the digit 5 alone.
    if (d < '0' || d > '9') continue;
    // U+0660..U+0669 in UTF-8: D9 A0..D9 A9
    out += static_cast<char>(0xD9);
    // Each digit becomes two bytes, so 12 gives D9 A1 D9 A2. The length of the result in bytes is
    // therefore twice the number of digits.
    out += static_cast<char>(0xA0 + (d - '0'));
  }
  return out;
}

namespace {

void addNumberClasses(Content& c) {
  c.classes.push_back(digitClip());
  c.classes.push_back(arrowNumeral());
  {
    ClipClass label{.name = "NumeralLabel", .pointerInput = false, .width = 30, .height = 30};
    label.art.kind = ArtKind::Glyph;
    c.classes.push_back(label);
  }
  {
    ClipClass arrow{.name = "NumberArrow",
                    .children = {{.name = "Sayılar", .cls = "ArrowNumeral", .x = 35, .y = 15, .width = 40, .height = 40}},
                    .kind = Kind::Button, .width = 110, .height = 70};
    arrow.art.kind = ArtKind::Button;
    c.classes.push_back(arrow);
  }
  {
    ClipClass sw{.name = "NumeralSwitch", .states = 2, .width = 90, .height = 50};
    sw.art.kind = ArtKind::Button;
    sw.art.stateText = {{1, arabicIndicDigits(123)}, {2, "123"}};
    c.classes.push_back(sw);
  }
  c.classes.push_back(styleButton("StyleAnimal", "حيوانات"));
  c.classes.push_back(styleButton("StylePlant", "نباتات"));
  c.classes.push_back(styleButton("StyleThing", "أشياء"));
  {
    // The sticker opener carries the numerals 1 to 3 in both forms.
    ClipClass opener{.name = "StickerOpener", .kind = Kind::Button, .width = 140, .height = 50};
    opener.art.kind = ArtKind::Button;
    for (int i = 1; i <= 3; ++i) {
      double x = 10 + (3 - i) * 42.0;  // read from the right
      opener.children.push_back({.name = "a" + std::to_string(i), .cls = "NumeralLabel", .x = x, .y = 10,
                                 .width = 36, .height = 30, .caption = arabicIndicDigits(i)});
      opener.children.push_back({.name = "e" + std::to_string(i), .cls = "NumeralLabel", .x = x, .y = 10,
                                 .width = 36, .height = 30, .caption = westernDigits(i)});
    }
    c.classes.push_back(opener);
  }
  // The counted figures: the picture above, the running count below it, each in its own part
  // of the item so neither covers the other.
  for (Style s : {Style::Animal, Style::Plant, Style::Thing})
    for (int n = 1; n <= 20; ++n) {
      const std::string cls = countItemClass(n, s);
      const double w = kFigureW / kCountCols - 16, h = cellHeight(n) - 12;
      ClipClass picture{.name = cls + "Picture", .width = w, .height = h - kCountH};
      picture.art = {.kind = ArtKind::Emoji, .looks = {{0, {.emoji = countingFigure(n, s).emoji}}}};
      c.classes.push_back(picture);
      ClipClass item{.name = cls,
                     .children = {{.name = "picture", .cls = cls + "Picture", .width = w, .height = h - kCountH,
                                   .caption = " "},
                                  {.name = "GN", .cls = "DigitClip", .y = h - kCountH, .width = w, .height = kCountH,
                                   .alpha = 0}},
                     .width = w,
                     .height = h};
      item.art.kind = ArtKind::None;
      c.classes.push_back(item);
    }
  {
    ClipClass sticker{.name = "Sticker", .width = 64, .height = 64};
    sticker.art.kind = ArtKind::Box;
    sticker.art.stateText[1] = " ";  // the numeral label on top is its face
    c.classes.push_back(sticker);
  }
  c.classes.push_back(numbersStickerPanel());
  {
    // The stars shine for a second and a half, centred on the point where they are put, then
    // the clip stays on its last, empty state: nothing removes it, so it must not cover later
    // screens.
    ClipClass shine{.name = "GroupStarsArt", .pointerInput = false, .width = 160, .height = 90};
    shine.art = {.kind = ArtKind::Emoji, .looks = {{0, {.emoji = "🌟", .count = 3}}}};
    c.classes.push_back(shine);
    ClipClass stars{.name = "GroupStars",
                    .states = 45,
                    .children = {{.name = "art", .cls = "GroupStarsArt", .x = -80, .y = -45, .width = 160,
                                  .height = 90, .toState = 44, .caption = " "}},
                    .autoplay = true,
                    .loops = false,
                    .pointerInput = false,
                    .width = 160,
                    .height = 90};
    stars.art.kind = ArtKind::None;
    c.classes.push_back(stars);
  }
  for (const auto& g : kGroups) c.classes.push_back(groupClass(g));
  for (int n = 1; n <= 20; ++n) c.classes.push_back(figureClassDef(n));
}

// The screens. What the first screen wires lives on over all twenty screens.
void addNumberScreens(Content& c) {
  const std::string sc = content::kSceneNumbers;
  // Makes one placement that spans screens 1 to 20, so its object is not replaced from screen to
  // screen. Things that differ by number get a placement per screen in the loop below.
  auto all = [&](std::string name, std::string cls, double x, double y, double w, double h, std::string caption = {},
                 int z = 0) {
    c.placements.push_back({.id = "numbers." + name, .name = name, .cls = std::move(cls), .scene = sc, .first = 1,
                            .last = 20, .x = x, .y = y, .width = w, .height = h, .caption = std::move(caption), .z = z});
  };
  all("bu_back_2", "Button", 20, 15, 90, 50, "رجوع");
  all("book", "Button", 120, 15, 90, 50, "اكتب");
  all("exercises", "Button", 220, 15, 100, 50, "تمارين");
  all("speedy", "StickerOpener", 330, 15, 140, 50);
  all("Englsh_Num", "NumeralSwitch", 690, 15, 90, 50);
  all("style_Animal", "StyleAnimal", 690, 100, 90, 60);
  all("style_Plant", "StylePlant", 690, 170, 90, 60);
  all("style_Thing", "StyleThing", 690, 240, 90, 60);
  all("Rakamlar", "DigitClip", 40, 110, 160, 160);
  // The panel starts at its closed position and moves only by its y. Its z of 100, against 0 for
  // the other placements made here, keeps it above them when open.
  all("STIKER", "Symbol111_195", 0, kPanelClosed, 800, 200, {}, 100);

  for (int k = 1; k <= 20; ++k) {
    std::string n = std::to_string(k);
    // All twenty figures share the name Figure_1, and as first equals last only one of them is on
    // any screen; scripts can use one name throughout. The number in the id keeps the placements
    // distinct.
    c.placements.push_back({.id = "numbers.Figure_1." + n, .name = "Figure_1", .cls = figureClass(k), .scene = sc,
                            .first = k, .last = k, .x = 230, .y = 80, .width = kFigureW, .height = kFigureH});
    // The arrows come out when the count is complete. Number 1 has no previous number.
    c.placements.push_back({.id = "numbers.button_next." + n, .name = "button_next", .cls = "NumberArrow", .scene = sc,
                            .first = k, .last = k, .x = 20, .y = 395, .width = 110, .height = 70, .visible = false});
    if (k > 1)
      c.placements.push_back({.id = "numbers.button_previous." + n, .name = "button_previous", .cls = "NumberArrow",
                              .scene = sc, .first = k, .last = k, .x = 670, .y = 395, .width = 110, .height = 70,
                              .visible = false});
  }

}

}  // namespace

void addNumbersContent(Content& c) {
  addNumberClasses(c);
  addNumberScreens(c);
  // The spoken numbers; the teens take a little longer to say.
  for (int k = 1; k <= 20; ++k)
    c.sounds.push_back({numberWord(k), k <= 10 ? 0.8 : 1.2, kNumberSpeech[static_cast<std::size_t>(k)]});
}

}  // namespace lawha::lessons

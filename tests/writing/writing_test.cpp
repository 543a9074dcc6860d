// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/app_fixture.h"
#include "render/pixels.h"
#include "render/renderer.h"

namespace lawha::test {
namespace {

// Draws on the writing boards with simulated pointer events and checks pens, strokes, eraser,
// arrows and the way back. Boards extends AppFixture: it stores the numeral form, enters the main
// menu and opens a numeral or letter board through the lesson's own controls. Strokes go in as
// pointer down, move and up, and the tests read back the stroke shapes under the board, the root's
// fields and the trace. The chosen pen and the stroke list outlast a board; the menu resets them.
// Pen k has the colour at index k - 1.
constexpr std::uint32_t kPenColors[6] = {0x0B5FF0, 0xE713E4, 0xE71313, 0xE94011, 0x2B9809, 0xF0D30B};
// Traced when the banner is asked to hide, as no advert is present here; the tests count it to see
// which screens ask.
const char* const kNoAd = "debug  no ad present to change visibility of!";

// The app on the main menu, with the numeral form stored as given.
struct Boards : AppFixture {
  // The file is written before the app starts, so the menu entered by the tap already finds this
  // form.
  explicit Boards(bool arabic = true)
      : AppFixture([&](AppFixture& f) {
          writeFile(f.dir / "Rapor0.json", arabic ? R"({"ArEn": "Arabic"})" : R"({"ArEn": "English"})");
        }) {
    tap("a000");
  }

  // Numeral n of the board the numbers lesson opens.
  void openNumeral(int n = 0) {
    // The board opens on numeral 0 and each NEXT_S goes one on, so n runs from 0 to 10; an
    // eleventh tap would cross into the next scene.
    tap("bu1");
    tap("book");
    for (int i = 0; i < n; ++i) tap("NEXT_S");
  }
  // Letter k of the letter board, opened from letter k of the first letter lesson.
  void openLetter(int k) {
    tap("bu2");
    // The lesson opens on letter 1; other letters are reached through their stickers.
    if (k != 1) tap("STIKER.S" + std::to_string(k));
    tap("book");
  }
  void menu() {
    key(Key::Back);
    ASSERT_EQ(at(), "Scene_MAin/1");
  }

  void down(double x, double y) { stage().pointer(EventType::PointerDown, x, y); }
  void move(double x, double y) { stage().pointer(EventType::PointerMove, x, y); }
  void up(double x, double y) { stage().pointer(EventType::PointerUp, x, y); }
  void press(int pen) { stage().pointerOn(stage().find("pen_" + std::to_string(pen)), EventType::PointerDown); }
  // One point gives down and up with no move between. The list must not be empty, since front()
  // and back() need an element.
  void stroke(std::vector<Point> points) {
    down(points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i) move(points[i].x, points[i].y);
    up(points.back().x, points.back().y);
  }

  // The stroke layers on the shown board, oldest first.
  std::vector<std::shared_ptr<Shape>> strokes() {
    std::vector<std::shared_ptr<Shape>> out;
    // A board with no strokes layer gives an empty list; children that aren't shapes are passed
    // over.
    if (auto layers = stage().find("board.strokes"))
      for (const auto& c : layers->children())
        if (auto s = std::dynamic_pointer_cast<Shape>(c)) out.push_back(s);
    return out;
  }
  // Counts steps over every stroke in the layer. The step made by the down counts too, so down and
  // two moves give 3.
  static std::size_t points(const Shape& s) {
    std::size_t n = 0;
    for (const auto& st : s.strokes.value()) n += st.steps.size();
    return n;
  }
  std::vector<std::size_t> pointCounts() {
    std::vector<std::size_t> out;
    for (const auto& s : strokes()) out.push_back(points(*s));
    return out;
  }

  double sx(const std::string& path) { return stage().control(path).scaleX(); }
  double sy(const std::string& path) { return stage().control(path).scaleY(); }
  int state(const std::string& path) { return stage().control(path).state(); }
  bool playing(const std::string& path) {
    auto* c = stage().control(path).clip();
    return c && c->playing();
  }
  std::string color() { return field("currentColor"); }
  // Used with since(): keep the number of trace lines, act, then compare what was added.
  std::size_t mark() const { return trace.lines.size(); }
  std::vector<std::string> since(std::size_t from) const {
    return {trace.lines.begin() + static_cast<std::ptrdiff_t>(from), trace.lines.end()};
  }

  // Every control of a writing screen answers with its handler; empty when all do.
  std::string unwired(bool letters, bool lastLetter = false) {
    struct Want {
      std::string control;
      EventType type;
      std::string id;
    };
    // btnErase needs two handlers: one for the sound, one for clearing.
    std::vector<Want> want{{"Prev_S", EventType::Click, "fl_Prev_S"},
                           {"button_back_6", EventType::Click, letters ? "fl_button_back_WL" : "fl_Return_Scene_WN"},
                           {"btnErase", EventType::Click, "eraseClicked"},
                           {"btnErase", EventType::Click, "eraseClicked1"},
                           {"board", EventType::PointerDown, "startPencilTool"},
                           {"board", EventType::PointerUp, "stopPencilTool"},
                           {"board", EventType::RollOut, "boardOut"}};
    if (!lastLetter) want.push_back({"NEXT_S", EventType::Click, "fl_NEXT_S"});
    // The first pen's handler has no number in its id; pens 2 to 6 carry theirs.
    for (int k = 1; k <= 6; ++k)
      want.push_back({"pen_" + std::to_string(k), EventType::PointerDown,
                      k == 1 ? "fl_MouseOverHandler" : "fl_MouseOverHandler_" + std::to_string(k)});
    for (const auto& w : want)
      if (!stage().control(w.control).has(w.type, w.id)) return w.control + " " + w.id;
    if (lastLetter && stage().find("NEXT_S")) return "a next arrow after the last letter";
    return {};
  }
  bool faulted() const { return count("fault") > 0; }
};

TEST(WritingPens, APenSetsItsColourSparkleSoundAndSize) {
  enum class Before { None, Another, Same };
  for (int k = 1; k <= 6; ++k) {
    for (Before before : {Before::None, Before::Another, Before::Same}) {
      Boards f;
      f.openNumeral();
      // The next pen, with 6 wrapping round to 1, so it is never k itself.
      const int other = k % 6 + 1;
      if (before == Before::Another) f.press(other);
      if (before == Before::Same) f.press(k);
      std::string what = "pen " + std::to_string(k) + " after " +
                         (before == Before::None ? "none" : before == Before::Another ? "another" : "itself");
      // Taken after the earlier press, whose sounds would otherwise appear in the comparison.
      auto from = f.mark();
      f.press(k);
      EXPECT_EQ(f.color(), std::to_string(kPenColors[k - 1])) << what;
      EXPECT_EQ(f.field("pen_"), std::to_string(k)) << what;
      // The whole list is compared: the old sound stops before the new one starts, and nothing
      // else is traced.
      EXPECT_EQ(f.since(from), (std::vector<std::string>{"sound stop-all", "sound play zaps"})) << what;
      EXPECT_TRUE(f.playing("star_" + std::to_string(k))) << what;
      for (int p = 1; p <= 6; ++p) {
        std::string pen = "pen_" + std::to_string(p);
        // The chosen pen stands out; the one chosen before is back to its size.
        double wantX = p == k ? 1.2 : 1, wantY = p == k ? 1.25 : 1;
        EXPECT_DOUBLE_EQ(f.sx(pen), wantX) << what << ": " << pen;
        EXPECT_DOUBLE_EQ(f.sy(pen), wantY) << what << ": " << pen;
        // The star of the pen pressed before may still be playing, so it isn't checked.
        if (p != k && !(before == Before::Another && p == other)) {
          EXPECT_FALSE(f.playing("star_" + std::to_string(p))) << what << ": star " << p;
        }
      }
      // Strokes begun from now on take the pen's colour; the width never changes.
      f.stroke({{100, 100}, {200, 100}});
      ASSERT_EQ(f.strokes().size(), 1u);
      EXPECT_EQ(f.strokes()[0]->strokes.value().at(0).color, kPenColors[k - 1]) << what;
      EXPECT_EQ(f.strokes()[0]->strokes.value().at(0).width, 50) << what;
    }
  }
}

TEST(WritingPens, PensLiveOnOverABoardAndTheMenuResetsThem) {
  Boards f;
  f.openNumeral();
  f.stroke({{100, 100}, {120, 100}});
  EXPECT_EQ(f.strokes()[0]->strokes.value().at(0).color, kPenColors[0]) << "before any pen: pen 1's colour";
  f.press(2);
  f.tap("NEXT_S");
  f.tap("NEXT_S");
  EXPECT_DOUBLE_EQ(f.sx("pen_2"), 1.2) << "the chosen pen is still shown larger on the next numeral";
  f.press(4);
  // Choosing a pen adds 0.2 and 0.25 to its scales, and choosing another takes them off the old
  // one: 1.2 - 0.2 is 1 again.
  EXPECT_DOUBLE_EQ(f.sx("pen_2"), 1) << "back to its placed size, not below";
  EXPECT_DOUBLE_EQ(f.sy("pen_2"), 1);

  // A board entered again brings new pens; the pen chosen last is shrunk from its placed size.
  f.tap("button_back_6");
  f.tap("book");
  EXPECT_EQ(f.color(), std::to_string(kPenColors[3]));
  f.press(5);
  // The new pen 4 stands at 1 but is still the one chosen last, so the amounts come off: 1 - 0.2 =
  // 0.8 and 1 - 0.25 = 0.75. Dividing by 1.2 would give 0.83.
  EXPECT_DOUBLE_EQ(f.sx("pen_4"), 0.8);
  EXPECT_DOUBLE_EQ(f.sy("pen_4"), 0.75);
  EXPECT_DOUBLE_EQ(f.sx("pen_5"), 1.2);

  f.stroke({{100, 100}, {120, 100}});
  f.menu();
  EXPECT_EQ(f.field("pen_"), "0");
  EXPECT_EQ(f.color(), std::to_string(kPenColors[0]));
  EXPECT_EQ(f.field("lineSize"), "50");
  EXPECT_EQ(f.field("Later"), "1");
  EXPECT_EQ(f.field("BoxArray"), "0");
  EXPECT_EQ(f.field("pencilDraw"), "points=0 shown=0");
  f.openNumeral();
  f.press(3);
  for (int p = 1; p <= 6; ++p)
    if (p != 3) {
      EXPECT_DOUBLE_EQ(f.sx("pen_" + std::to_string(p)), 1) << "no pen chosen since the menu: none shrinks";
    }
}

TEST(WritingStrokes, AStrokeRunsFromDownOnTheBoardToUpOrLeavingIt) {
  struct Case {
    const char* what;
    std::function<void(Boards&)> gesture;
    // An empty list means that no layer was made, which differs from a layer with zero points.
    std::vector<std::size_t> points;  // per stroke layer on the board
  } cases[] = {
      {"down and up without a move", [](Boards& f) { f.stroke({{100, 100}}); }, {1}},
      {"down, two moves, up", [](Boards& f) { f.stroke({{100, 100}, {150, 120}, {200, 160}}); }, {3}},
      {"moves after up draw nothing",
       [](Boards& f) {
         f.stroke({{100, 100}, {150, 120}});
         f.move(180, 180);
         f.move(190, 190);
       },
       {2}},
      {"leaving the board ends the stroke, coming back draws nothing",
       [](Boards& f) {
         // Down and the first move give two points. Rolling onto the pen ends the stroke, so
         // neither that point nor the later moves are added.
         f.down(100, 100);
         f.move(200, 200);
         f.move(690, 30);  // onto pen 1
         f.move(300, 300);
         f.move(310, 310);
       },
       {2}},
      {"a down off the board starts nothing",
       [](Boards& f) {
         f.down(570, 440);
         f.move(100, 100);
         f.up(100, 100);
       },
       {}},
      {"moves with no down draw nothing", [](Boards& f) {
         f.move(100, 100);
         f.move(200, 200);
       }, {}},
      {"two strokes, each its own layer",
       [](Boards& f) {
         f.stroke({{100, 100}, {150, 120}});
         f.stroke({{300, 300}, {310, 320}, {330, 340}});
       },
       {2, 3}},
  };
  for (const auto& c : cases) {
    Boards f;
    f.openNumeral();
    c.gesture(f);
    EXPECT_EQ(f.pointCounts(), c.points) << c.what;
    // BoxArray prints the number of strokes on the list, one for each layer here.
    EXPECT_EQ(f.field("BoxArray"), std::to_string(c.points.size())) << c.what;
  }

  // The stroke goes where the finger went, in the colour of the pen at its start, on top of the board.
  Boards f;
  f.openNumeral();
  f.down(100, 100);
  f.press(6);  // a pen chosen while the stroke is open does not recolour it
  f.move(150, 120);
  f.up(150, 120);
  auto layers = f.strokes();
  ASSERT_EQ(layers.size(), 1u);
  const Stroke& s = layers[0]->strokes.value().at(0);
  EXPECT_EQ(s.color, kPenColors[0]);
  ASSERT_EQ(s.steps.size(), 2u);
  // move marks the step that sets the starting point without drawing a line.
  EXPECT_TRUE(s.steps[0].move);
  EXPECT_EQ(s.steps[0].x, 100);
  EXPECT_EQ(s.steps[1].x, 150);
  EXPECT_EQ(s.steps[1].y, 120);
  EXPECT_EQ(f.stage().find("board")->children().back(), f.stage().find("board.strokes")) << "above the board's art";
  EXPECT_EQ(f.field("pencilDraw"), "points=2 shown=1");
}

TEST(WritingStrokes, EveryBoardSitsAtTheOriginSoStrokesRunUnderTheFinger) {
  int boards = 0;
  for (const auto& p : content::embedded().placements) {
    if (p.name != "board") continue;
    ++boards;
    // Pointer positions and stroke points then share one coordinate system; a board placed
    // elsewhere would shift the line away from the finger.
    EXPECT_EQ(p.x, 0) << p.id;
    EXPECT_EQ(p.y, 0) << p.id;
  }
  // One board per screen: 11 in each numeral scene and 28 in the letter scene.
  EXPECT_EQ(boards, 11 + 11 + 28);
}

TEST(WritingStrokes, StrokesAreDrawnWithRoundCapsAndJoins) {
  Boards f;
  f.openNumeral();
  f.press(5);
  f.stroke({{100, 100}, {300, 100}, {300, 300}});
  render::Renderer r;
  r.render(f.stage().root());
  auto at = [&](int x, int y) { return render::pixelAt(r.frame(), x, y); };
  const std::uint32_t ink = 0xFF000000u | kPenColors[4];
  EXPECT_EQ(at(200, 100), ink) << "under the line";
  // The width is 50, so ink reaches 25 from the line: y = 122 is 22 away and covered, 128 is 28
  // away and bare.
  EXPECT_EQ(at(200, 122), ink) << "within half the width";
  EXPECT_NE(at(200, 128), ink) << "beyond half the width";
  // Round caps reach 25 past the start. (80, 100) is 20 away; (80, 80) is 20 off both ways, about
  // 28.3, where a square cap would still paint.
  EXPECT_EQ(at(80, 100), ink) << "in the cap beyond the start";
  EXPECT_NE(at(80, 80), ink) << "a round cap leaves the corner a square one would cover";
  // From the corner at (300, 100) this point is 15 off both ways, about 21.2; (321, 79) is 21 off
  // both ways, about 29.7, yet inside a mitre's square up to (325, 75).
  EXPECT_EQ(at(315, 85), ink) << "in the join";
  EXPECT_NE(at(321, 79), ink) << "a round join leaves the corner a mitre would cover";
}

TEST(WritingEraser, TheEraserSoundsThenClearsWhatIsShown) {
  // With no strokes: the sound alone.
  {
    Boards f;
    f.openNumeral();
    f.press(3);
    auto from = f.mark();
    f.tap("btnErase");
    EXPECT_EQ(f.since(from), (std::vector<std::string>{"sound stop-all", "sound play ERASER"}));
    EXPECT_EQ(f.field("BoxArray"), "0");
    EXPECT_EQ(f.field("pen_"), "3");
    EXPECT_EQ(f.color(), std::to_string(kPenColors[2]));
    EXPECT_DOUBLE_EQ(f.sx("pen_3"), 1.2);
  }
  // With strokes: cleared, their layers kept on the board, empty; the sound's handler runs first.
  {
    Boards f;
    f.openNumeral();
    f.stroke({{100, 100}, {150, 120}});
    f.stroke({{300, 300}, {310, 320}});
    auto ids = f.stage().find("btnErase")->listeners();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].second, "eraseClicked");
    EXPECT_EQ(ids[1].second, "eraseClicked1");
    f.tap("btnErase");
    // Two layers remain with no points: the eraser empties shapes and does not remove them.
    EXPECT_EQ(f.pointCounts(), (std::vector<std::size_t>{0, 0}));
    EXPECT_EQ(f.field("BoxArray"), "0");
    f.stroke({{100, 100}, {150, 120}});
    EXPECT_EQ(f.field("BoxArray"), "1") << "the next stroke is the list's first";
    EXPECT_EQ(f.pointCounts(), (std::vector<std::size_t>{0, 0, 2}));
  }
  // With strokes of a board left earlier: one freed, one kept alive elsewhere; neither is touched.
  {
    Boards f;
    f.openNumeral();
    f.stroke({{100, 100}, {150, 120}});
    f.stroke({{300, 300}, {310, 320}, {320, 330}});
    // This pointer keeps the second shape alive after its board is gone, so the test can see
    // whether the eraser touches it.
    std::shared_ptr<Shape> kept = f.strokes()[1];
    f.tap("button_back_6");
    EXPECT_EQ(f.at(), "Scene_1/1");
    EXPECT_EQ(f.field("BoxArray"), "2") << "back leaves the list as it is";
    f.tap("book");
    f.stroke({{200, 200}, {220, 220}});
    f.tap("btnErase");
    EXPECT_EQ(Boards::points(*kept), 3u) << "a stroke no longer shown is skipped";
    // The list held three strokes, two from the board left behind; the one on the shown board is
    // emptied.
    EXPECT_EQ(f.pointCounts(), (std::vector<std::size_t>{0}));
    EXPECT_EQ(f.field("BoxArray"), "0");
    EXPECT_FALSE(f.faulted());
  }
}

TEST(WritingArrows, LabelsFollowTheNumeralAndTheForm) {
  // The next label is state numeral + 1 and the previous numeral - 1, each plus 100 for the
  // Western form. Numeral 0 in the Arabic-Indic form would give -1, which shows as state 1.
  struct Case {
    bool arabic;
    int numeral;
    int next, previous;  // the states the labels show; below 1 a clip shows state 1
  } cases[] = {
      {true, 0, 1, 1},     {true, 1, 2, 1},      {true, 10, 11, 9},
      {false, 0, 101, 99}, {false, 1, 102, 100}, {false, 10, 111, 109},
  };
  for (const auto& c : cases) {
    Boards f(c.arabic);
    f.openNumeral(c.numeral);
    std::string what = std::string(c.arabic ? "Arabic-Indic " : "Western ") + std::to_string(c.numeral);
    ASSERT_EQ(f.at(), std::string(c.arabic ? "Scene_WNA/" : "Scene_WNE/") + std::to_string(c.numeral + 1)) << what;
    EXPECT_EQ(f.field("Later"), std::to_string(c.numeral)) << what;
    EXPECT_EQ(f.state("NEXT_S.Sayılar"), c.next) << what;
    EXPECT_EQ(f.state("Prev_S.Sayılar"), c.previous) << what;
    EXPECT_EQ(f.unwired(false), "") << what << ": the script goes on past the label";
    EXPECT_FALSE(f.faulted()) << what;
  }

  // The letter board labels its arrows from the menu's 1 until a numeral screen sets another
  // (the crossings below).
  for (bool arabic : {true, false}) {
    Boards f(arabic);
    f.openLetter(4);
    EXPECT_EQ(f.field("Later"), "1");
    // Worked out from Later, not from letter 4: 1 + 1 = 2, or 102 with the Western 100 added.
    EXPECT_EQ(f.state("NEXT_S.Sayılar"), arabic ? 2 : 102);
    EXPECT_EQ(f.state("Prev_S.Sayılar"), arabic ? 1 : 100);
  }
}

TEST(WritingArrows, EveryScreenIsWiredAndEachArrowClearsItsStrokes) {
  Boards f;
  f.openNumeral();
  // One walk by NEXT_S through all 50 screens in this order: the last arrow of a board must lead
  // to the first screen of the next row, or the ASSERT on at() ends the test.
  struct Board {
    const char* scene;
    int screens;
  } boards[] = {{"Scene_WNA", 11}, {"Scene_WNE", 11}, {"Scene_WL", 28}};
  for (const auto& b : boards) {
    const bool letters = std::string(b.scene) == "Scene_WL";
    for (int k = 1; k <= b.screens; ++k) {
      std::string at = std::string(b.scene) + "/" + std::to_string(k);
      ASSERT_EQ(f.at(), at);
      EXPECT_EQ(f.unwired(letters, letters && k == 28), "") << at;
      if (!letters) {
        EXPECT_EQ(f.field("Later"), std::to_string(k - 1)) << at;
      }
      // k % 6 + 1 picks another pen on every screen, from 2 up to 6 and round to 1.
      f.press(k % 6 + 1);
      f.stroke({{100, 100}, {150, 150}});
      // Letter 28 has no next arrow, so the walk ends before the tap.
      if (letters && k == 28) break;
      // Held across the tap, so the shapes can still be read when their screen is gone.
      auto drawn = f.strokes();
      int hidden = f.count(kNoAd);
      auto from = f.mark();
      f.tap("NEXT_S");
      ASSERT_FALSE(f.since(from).empty());
      EXPECT_EQ(f.since(from)[0], "sound stop-all") << at;
      EXPECT_EQ(Boards::points(*drawn[0]), 0u) << at << ": the arrow clears the strokes";
      EXPECT_EQ(f.field("BoxArray"), "0") << at;
      EXPECT_EQ(f.field("pen_"), std::to_string(k % 6 + 1)) << at << ": the pen stays chosen";
      // After the last screen of a row the tap lands on screen 1 of the next board, which adds one
      // line.
      EXPECT_EQ(f.count(kNoAd), hidden + (k == b.screens ? 1 : 0)) << at << ": only a first screen hides the banner";
    }
  }
  EXPECT_EQ(f.at(), "Scene_WL/28");
  EXPECT_FALSE(f.faulted());

  // The letter board entered at another letter keeps the banner as it is.
  Boards g;
  g.tap("bu2");
  g.tap("STIKER.S5");
  // Counted after the sticker and before the book, so what the lesson traced is left out.
  int hidden = g.count(kNoAd);
  g.tap("book");
  EXPECT_EQ(g.at(), "Scene_WL/5");
  EXPECT_EQ(g.count(kNoAd), hidden);
}

TEST(WritingArrows, TheEndsCrossIntoTheNeighbouringScenes) {
  struct Case {
    // More than a label: "second" in this text makes the loop store the Western form.
    const char* what;
    std::function<void(Boards&)> reach;
    const char* arrow;
    const char* lands;
    bool letters;     // it lands on a letter screen
    const char* later;
    int nextLabel;     // the labels keep the stored form, whichever board is shown
    const char* back;  // where its back button leads
  } cases[] = {
      {"numeral 10 of the first board", [](Boards& f) { f.openNumeral(10); }, "NEXT_S", "Scene_WNE/1", false, "0", 1,
       "Scene_1/1"},
      {"numeral 0 of the second board", [](Boards& f) { f.openNumeral(0); }, "Prev_S", "Scene_WNA/11", false, "10",
       111, "Scene_1/1"},
      {"numeral 10 of the second board", [](Boards& f) { f.openNumeral(10); }, "NEXT_S", "Scene_WL/1", true, "10",
       111, "Scene_2/1"},
      {"letter 1", [](Boards& f) { f.openLetter(1); }, "Prev_S", "Scene_WNE/11", false, "10", 11, "Scene_1/1"},
  };
  for (const auto& c : cases) {
    // The second board is the Western one: its numerals are opened in that form.
    Boards f(std::string(c.what).find("second") == std::string::npos);
    c.reach(f);
    f.stroke({{100, 100}, {150, 150}});
    auto drawn = f.strokes();
    f.press(3);
    int hidden = f.count(kNoAd);
    auto from = f.mark();
    f.tap(c.arrow);
    ASSERT_EQ(f.at(), c.lands) << c.what;
    EXPECT_EQ(f.since(from).at(0), "sound stop-all") << c.what;
    f.tick(2);
    EXPECT_EQ(f.at(), c.lands) << c.what << ": it stays";
    EXPECT_EQ(Boards::points(*drawn[0]), 0u) << c.what;
    // The slash keeps screen 11 out: "Scene_WNA/11" ends in "11", not "/1".
    const bool first = std::string(c.lands).ends_with("/1");
    EXPECT_EQ(f.count(kNoAd), hidden + (first ? 1 : 0)) << c.what;
    EXPECT_EQ(f.field("Later"), c.later) << c.what;
    // From Later and the stored form: numeral 0 in Arabic-Indic gives 1; Later 10 gives 11, or 111
    // in the Western form.
    EXPECT_EQ(f.state("NEXT_S.Sayılar"), c.nextLabel) << c.what;
    EXPECT_EQ(f.unwired(c.letters), "") << c.what;
    f.stroke({{100, 100}, {150, 150}});
    EXPECT_EQ(f.pointCounts(), (std::vector<std::size_t>{2})) << c.what << ": the board draws";
    f.tap("button_back_6");
    EXPECT_EQ(f.at(), c.back) << c.what;
    EXPECT_FALSE(f.faulted()) << c.what;
  }

  // Before numeral 0 of the first board lies the test's dispatch screen.
  Boards f;
  f.openNumeral();
  f.stroke({{100, 100}, {150, 150}});
  auto drawn = f.strokes();
  f.tap("Prev_S");
  // Looked up in the trace, as the stage may have moved on from that screen since.
  EXPECT_TRUE(f.traced("enter Scene_Test/100"));
  EXPECT_EQ(Boards::points(*drawn[0]), 0u);
  EXPECT_FALSE(f.faulted());
}

TEST(WritingBack, BackReturnsToTheLessonTheBoardWasOpenedFrom) {
  // Any numeral of either board: number 1 of the numbers lesson, pen and strokes as they were.
  for (bool arabic : {true, false}) {
    for (int n = 0; n <= 10; ++n) {
      Boards f(arabic);
      f.openNumeral(n);
      f.press(2);
      f.stroke({{100, 100}, {150, 150}});
      auto from = f.mark();
      f.tap("button_back_6");
      std::string what = std::string(arabic ? "Arabic-Indic " : "Western ") + std::to_string(n);
      EXPECT_EQ(f.at(), "Scene_1/1") << what;
      // The stroke stays on the list although its board is gone.
      EXPECT_EQ(f.field("BoxArray"), "1") << what;
      EXPECT_EQ(f.field("pen_"), "2") << what;
      EXPECT_EQ(f.since(from), (std::vector<std::string>{"enter Scene_1/1", kNoAd})) << what << ": no sound stopped";
    }
  }

  // The letter board: the letter it was opened from, whatever letter the arrows reached.
  struct Case {
    int from;
    std::vector<const char*> arrows;
  } cases[] = {{1, {}}, {5, {"NEXT_S", "NEXT_S", "Prev_S"}}, {27, {"NEXT_S"}}, {28, {"Prev_S", "Prev_S"}},
               {2, {"Prev_S", "Prev_S", "NEXT_S", "NEXT_S"}}};
  for (const auto& c : cases) {
    Boards f;
    f.openLetter(c.from);
    // From letter 2 the arrows pass through letter 1, Scene_WNE/11, letter 1 and letter 2 again;
    // crossing into the numeral board and back must not change where the back button leads.
    for (const char* a : c.arrows) f.tap(a);
    f.tap("button_back_6");
    EXPECT_EQ(f.at(), "Scene_2/" + std::to_string(c.from)) << c.from;
    EXPECT_EQ(f.field("The_Letter"), std::to_string(c.from));
    f.tap("book");
    EXPECT_EQ(f.at(), "Scene_WL/" + std::to_string(c.from)) << c.from << ": the lesson works on";
  }

  // Reached through the numeral boards before any letter was shown: the first letter.
  Boards f(false);
  f.openNumeral(10);
  f.tap("NEXT_S");
  ASSERT_EQ(f.at(), "Scene_WL/1");
  // No letter lesson has been shown, so The_Letter is still 0 and the back button falls to screen
  // 1.
  EXPECT_EQ(f.field("The_Letter"), "0");
  f.tap("button_back_6");
  EXPECT_EQ(f.at(), "Scene_2/1");
  EXPECT_FALSE(f.faulted());
}

}  // namespace
}  // namespace lawha::test

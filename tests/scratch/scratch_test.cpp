// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "../support/app_fixture.h"
#include "render/pixels.h"

namespace lawha::test {
namespace {

// Plays pointer strokes at a running app's scratch card and compares the card's state, cover
// pixels, sounds and scene with expected values. Each test builds a Card, which steers the app to
// the card with a chosen random draw, then sends lists of Ev in order; what one event does depends
// on the down, leave and enter before it. Moves mark cells in a 160-cell grid, and the pointer up
// takes the reveal test, so strokes that end while still down let a test look at the moment just
// before. Results are read back as printed fields, trace lines and clips on the stage.
struct Ev {
  EventType type;
  double x = 0, y = 0;
};
Ev down(double x, double y) { return {EventType::PointerDown, x, y}; }
Ev move(double x, double y) { return {EventType::PointerMove, x, y}; }
Ev up(double x, double y) { return {EventType::PointerUp, x, y}; }
Ev leave(double x, double y) { return {EventType::PointerLeave, x, y}; }
Ev enter(double x, double y) { return {EventType::PointerEnter, x, y}; }

// The middle of cell i, for the first 160: column i / 10, row i % 10.
Ev cell(int i) { return move((i / 10) * 50 + 25, (i % 10) * 50 + 25); }

// Where a finger lands on the card away from the back button.
constexpr double kLandX = 225, kLandY = 275;

// A stroke that lands on cells 0 .. n-1, one move each, and stays down.
std::vector<Ev> rubCells(int n) {
  // The landing point lies in cell 45 (column 4, row 5), but a down marks nothing, so the marks
  // are exactly those of the moves. For n = 80 that is half of the 160 cells.
  std::vector<Ev> evs{down(kLandX, kLandY)};
  for (int i = 0; i < n; ++i) evs.push_back(cell(i));
  return evs;
}

// The app on the scratch card, reached after the main menu (and the numbers lesson, which
// sets the return address), on the picture the fraction draws.
struct Card : AppFixture {
  // Without the lesson the return address is not set by this route, so a test that needs a certain
  // one sets it itself. With the lesson, the back button leads to Scene_1.
  explicit Card(double fraction = 0, bool fromLesson = true) {
    tap("a000");
    if (fromLesson) tap("bu1");
    openCard(fraction);
  }
  void openCard(double fraction) {
    // The fraction has to be queued before the scene is entered, because entering frame 1 draws
    // the picture and may move straight on to another frame.
    services.random.queue({fraction});
    stage().gotoAndStop("Scene_photos", 1);
  }
  void send(const std::vector<Ev>& evs) {
    for (const auto& e : evs) stage().pointer(e.type, e.x, e.y);
  }
  // Reads the printed list, such as "[10,50]", by cutting off the brackets and splitting at
  // commas. "[]" leaves an empty string, on which the first getline fails, so the result is empty.
  // The values come in ascending order, not in the order of rubbing.
  std::vector<double> marks() {
    std::vector<double> out;
    std::string s = field("Array_squer");
    std::istringstream in(s.substr(1, s.size() - 2));
    for (std::string item; std::getline(in, item, ',');) out.push_back(std::stod(item));
    return out;
  }
  int percent() { return std::stoi(field("Percentag")); }
  // Stars from earlier reveals stay on the root, so this is the number of reveals so far, not
  // whether one is showing.
  int stars() {
    int n = 0;
    for (const auto& c : stage().rootClips()) n += c->cls == "GroupStars";
    return n;
  }
  // Counts trace lines, so a praise that has already ended or been stopped still counts.
  int praises() const { return count("sound play ta_"); }
  // How much of the cover shows at a stage point.
  double cover(double x, double y) {
    // The -1 for a missing cover differs from both the 0 of a rubbed point and the 1 of a covered
    // one, so a card without its cover cannot pass as either.
    auto m = stage().find("mask1");
    return m ? render::opacityAt(*m, x, y) : -1;
  }
  bool coverOnRoot() {
    for (const auto& c : stage().rootClips())
      if (c->name == "erasableBitmap") return true;
    return false;
  }
};

// The index of a mark is column * 10 + row, with both found by dividing by 50 and cutting toward
// zero. So (75, 25) gives 10, x = -49 still gives column 0, and (-120, 60) gives -2 * 10 + 1 =
// -19. The percentage is the number of different marks out of 160, also cut: 2 marks are 1.25 and
// show as 1.
TEST(ScratchCard, PointerEventsMarkTheCellsUnderTheMovesAndRevealAtHalf) {
  struct Case {
    const char* what;
    std::vector<Ev> events;  // the stroke, still down; a pointer up follows where it ends
    std::vector<double> marks;
    int percent;
    int stars;
  } cases[] = {
      {"one cell rubbed often counts once", {down(10, 10), move(20, 20), move(40, 10), move(10, 40), move(30, 30)}, {0}, 0, 0},
      {"79 cells: 49 %, no reveal", rubCells(79), [] {
         // 79 of 160 is 49.375 %, which is cut to 49 and stays below the reveal.
         std::vector<double> v;
         for (int i = 0; i < 79; ++i) v.push_back(i);
         return v;
       }(), 49, 0},
      {"the 80th cell: 50 %, the reveal clears the marks", rubCells(80), {}, 50, 1},
      {"x of 800 and more gives 160 and more", {down(10, 10), move(800, 0), move(1234, 30)}, {160, 240}, 1, 0},
      {"y of 500 shares the index of the next column's row 0", {down(10, 10), move(0, 500), move(50, 0)}, {10}, 0, 0},
      {"just left of or above the origin is column or row 0",
       {down(10, 10), move(-49, 10), move(10, -49.5), move(-10, -10)}, {0}, 0, 0},
      {"further left gives a negative column", {down(10, 10), move(-120, 60)}, {-19}, 0, 0},
      {"a fast move marks only where it lands", {down(kLandX, kLandY), move(775, 25)}, {150}, 0, 0},
      {"moves without a down mark nothing", {move(75, 25), move(125, 125)}, {}, 0, 0},
      {"away from the display nothing is marked; back, the rub goes on",
       {down(kLandX, kLandY), move(75, 25), leave(75, 25), move(125, 25), move(175, 25), enter(225, 25), move(275, 25)},
       {10, 50}, 1, 0},
      {"entering the display again without a stroke changes nothing",
       {leave(5, 5), enter(5, 5), down(kLandX, kLandY), move(75, 25)}, {10}, 0, 0},
      {"a stroke across the back button keeps rubbing",
       {down(150, 40), move(60, 40), move(60, 100), move(150, 100)}, {10, 12, 32}, 1, 0},
  };
  for (const auto& c : cases) {
    // A new card for each case, so that neither marks nor stars carry over from the case before.
    Card f;
    f.send(c.events);
    EXPECT_EQ(f.stars(), 0) << c.what << ": no reveal during the stroke";
    const Ev& last = c.events.back();
    // The up comes at the place of the last event, so it adds no further movement to the stroke.
    // After it the 80-cell case has no marks left but still shows 50 %, since the reveal empties
    // the list and keeps the percentage.
    f.send({up(last.x, last.y)});
    EXPECT_EQ(f.marks(), c.marks) << c.what;
    EXPECT_EQ(f.percent(), c.percent) << c.what;
    EXPECT_EQ(f.stars(), c.stars) << c.what;
    // One reveal brings one group of stars and one praise and hides mask1, so all three are
    // checked against the same expected number.
    EXPECT_EQ(f.praises(), c.stars) << c.what;
    EXPECT_EQ(f.stage().control("mask1").visible(), c.stars == 0) << c.what;
    EXPECT_EQ(f.at(), "Scene_photos/1") << c.what;
  }
}

TEST(ScratchCard, DrawingStateFollowsDownMoveUpLeaveAndEnter) {
  // The order matters: the values index both reach and the letters "IDP" in the failure text. A
  // state added or moved here has to be added or moved in both.
  enum State { Idle, Drawing, Paused };
  // None of these lead-in events is a move, so no cell is marked yet and a mark found later comes
  // from the event under test.
  const std::vector<Ev> reach[] = {{}, {down(25, 25)}, {down(25, 25), leave(25, 25)}};
  struct Case {
    State from;
    Ev event;
    State to;
    bool marks;  // the event marks a cell
  } cases[] = {
      {Idle, down(75, 75), Drawing, false},    {Idle, move(75, 75), Idle, false},
      {Idle, leave(75, 75), Idle, false},      {Idle, enter(75, 75), Idle, false},
      {Idle, up(75, 75), Idle, false},         {Drawing, down(75, 75), Drawing, false},
      {Drawing, move(75, 75), Drawing, true},  {Drawing, leave(75, 75), Paused, false},
      {Drawing, enter(75, 75), Drawing, false}, {Drawing, up(75, 75), Idle, false},
      {Paused, down(75, 75), Paused, false},   {Paused, move(75, 75), Paused, false},
      {Paused, leave(75, 75), Paused, false},  {Paused, enter(75, 75), Drawing, false},
      {Paused, up(75, 75), Idle, false},
  };
  // Paused means that both flags are set: the stroke is still under way and waits for an enter.
  // resumeDrawing without doDraw belongs to no state and gives -1, which equals none of the
  // expected ones and so fails the test.
  auto state = [](Card& f) {
    bool draw = f.field("doDraw") == "true", resume = f.field("resumeDrawing") == "true";
    return draw ? (resume ? Paused : Drawing) : resume ? static_cast<State>(-1) : Idle;
  };
  for (const auto& c : cases) {
    Card f;
    f.send(reach[c.from]);
    ASSERT_EQ(state(f), c.from);
    f.send({c.event});
    std::string what = std::string("from ") + "IDP"[c.from] + " by " + std::string(eventName(c.event.type));
    EXPECT_EQ(state(f), c.to) << what;
    // A mark is expected in one case alone, a move while drawing. A paused stroke ignores moves
    // until the pointer enters again.
    EXPECT_EQ(f.marks().size(), c.marks ? 1u : 0u) << what;
  }
}

// The line is 50 wide, so the rub reaches 25 to each side of the path: y = 170 is 20 away from the
// stroke at 150 and clear, y = 180 is 30 away and still covered. The enter at (400, 350) starts a
// new piece of line there; if it did not, the way from (400, 150) would be cleared too.
TEST(ScratchCard, RubbingClearsTheCoverAlongTheStrokeOnly) {
  Card f(0.55);  // picture 7
  ASSERT_EQ(f.at(), "Scene_photos/7");
  for (auto [x, y] : {std::pair{5.0, 5.0}, {400, 240}, {795, 475}}) EXPECT_EQ(f.cover(x, y), 1) << x << "," << y;

  // A stroke from (100, 150) to (300, 150); away from the display at (400, 150), back at
  // (400, 350), then on to (600, 350).
  f.send({down(100, 150), move(200, 150), move(300, 150), move(400, 150), leave(400, 150), enter(400, 350),
          move(600, 350), up(600, 350)});
  struct Probe {
    double x, y, cover;
    const char* what;
  } probes[] = {
      {100, 150, 0, "where the finger landed"},    {250, 150, 0, "along the stroke"},
      {250, 170, 0, "within half the width"},       {250, 180, 1, "beyond half the width"},
      {80, 150, 0, "in the round end"},             {70, 120, 1, "outside the round end's corner"},
      {400, 250, 1, "between leaving and coming back"}, {500, 350, 0, "after coming back"},
      {700, 100, 1, "far from the stroke"},
  };
  for (const auto& p : probes) EXPECT_EQ(f.cover(p.x, p.y), p.cover) << p.what;

  // The whole frame agrees: the picture shows under the stroke and the grey cover elsewhere.
  auto shot = render::createBitmap(800, 480);
  render::drawObject(*shot, f.stage().root(), 0, 0);
  // (250, 250) was not rubbed and stands for the cover colour. The rubbed point has to differ from
  // it and another unrubbed point has to equal it.
  EXPECT_NE(render::pixelAt(*shot, 250, 150), render::pixelAt(*shot, 250, 250));
  EXPECT_EQ(render::pixelAt(*shot, 700, 100), render::pixelAt(*shot, 250, 250));

  // Off the stage the cover is rubbed as far as the stroke bitmap reaches, 850 x 800, and
  // no further; the cells there are marked all the same.
  auto coverPixels = f.stage().find("erasableBitmap");
  // The next line dereferences the pointer and casts it unchecked, so a missing bitmap has to end
  // the test here.
  ASSERT_TRUE(coverPixels);
  // A reference rather than a copy, so the checks below see the pixels as they are after the
  // strokes sent next.
  const Pixels& px = *static_cast<Bitmap&>(*coverPixels).pixels;
  f.send({down(800, 420), move(890, 420), up(890, 420), down(100, 760), move(100, 850), up(100, 850)});
  // The top byte is alpha: 0 where the mask has been rubbed away, 255 where it is whole. The
  // stroke runs to x = 890, yet 840 is cleared and 860 is not, because the stroke bitmap ends at
  // 850; downward it ends at 800 in the same way.
  EXPECT_EQ(render::pixelAt(px, 840, 420) >> 24, 0u);
  EXPECT_EQ(render::pixelAt(px, 860, 420) >> 24, 255u);
  EXPECT_EQ(render::pixelAt(px, 100, 790) >> 24, 0u);
  EXPECT_EQ(render::pixelAt(px, 100, 810) >> 24, 255u);
  // 43, 63, 83 and 127 from the first stroke; (890, 420) is 178 and (100, 850) is 37.
  EXPECT_EQ(f.marks(), (std::vector<double>{37, 43, 63, 83, 127, 178}));
}

TEST(ScratchCard, AfterARevealTheMarksStartAgainAndEachFurtherHalfRevealsAgain) {
  Card f;
  f.send(rubCells(80));
  f.send({up(kLandX, kLandY)});
  ASSERT_EQ(f.stars(), 1);
  EXPECT_FALSE(f.stage().control("mask1").visible());

  // Empty marks give 0 of 160, which replaces the 50 left from the reveal. That the percentage
  // changes shows that the test was taken, and the count of stars that it revealed nothing.
  f.send({down(kLandX, kLandY), up(kLandX, kLandY)});  // a tap with no move still takes the test
  EXPECT_EQ(f.percent(), 0);
  EXPECT_EQ(f.stars(), 1);

  auto second = rubCells(80);
  f.send(second);
  // Checked before the up, because the up reveals again and empties the list.
  EXPECT_EQ(f.marks().size(), 80u) << "the cells of the first half count again";
  f.send({up(kLandX, kLandY)});
  EXPECT_EQ(f.stars(), 2);
  EXPECT_EQ(f.praises(), 2);
  EXPECT_TRUE(f.marks().empty());
  EXPECT_FALSE(f.stage().control("mask1").visible());
  for (const auto& c : f.stage().rootClips())
    if (c->cls == "GroupStars") {
      EXPECT_EQ(c->x, 420);
      EXPECT_EQ(c->y, 240);
    }
}

// The expected screens fit the fraction times 12, rounded up, with 0 giving screen 1: 0.09 gives
// 1.08 and so 2, 0.25 gives exactly 3, 0.999 gives 11.988 and so 12.
TEST(ScratchCard, ThePictureIsDrawnAtRandomAndShownFullyCovered) {
  struct Case {
    double fraction;
    int screen;
  } cases[] = {{0, 1}, {0.09, 2}, {0.25, 3}, {0.5, 6}, {0.999, 12}};
  for (const auto& c : cases) {
    Card f(c.fraction);
    const std::string at = "Scene_photos/" + std::to_string(c.screen);
    EXPECT_EQ(f.at(), at);
    EXPECT_EQ(f.field("Exercise_number_gift"), std::to_string(c.screen));
    // Compares whole lines, so that "enter Scene_photos/12" is not counted as an entry of screen
    // 1. Screen 1 is entered once in each case, since the draw is made there before the card moves
    // on.
    auto entered = [&](const std::string& line) { return std::count(f.trace.lines.begin(), f.trace.lines.end(), line); };
    EXPECT_EQ(entered("enter Scene_photos/1"), 1) << "a draw of 1 enters screen 1 once";
    EXPECT_EQ(entered("enter " + at), 1) << at;
    EXPECT_EQ(f.cover(400, 240), 1) << at;
    EXPECT_EQ(f.field("masky"), "mask1");
    // The cover bitmap masks the cover shown, and is neither drawn nor hit.
    auto mask = f.stage().find("mask1")->mask;
    ASSERT_TRUE(mask) << at;
    EXPECT_FALSE(mask->visible);
    EXPECT_NE(f.stage().hitTest(400, 240), mask);
    // The five are the move, out, over, down and up handlers of the card.
    EXPECT_EQ(f.stage().display().listeners().size(), 5u);
  }
}

TEST(ScratchCard, BackLeadsWhereTheCardWasReachedFrom) {
  struct Case {
    const char* returnAddress;
    const char* lands;
    const char* debug;  // nothing when no line is written
  } cases[] = {
      {"Scene_1", "Scene_1/1", "debug Scene_1"},       {"Scene_5", "Scene_5/1", "debug Scene_5"},
      {"Scene_6", "Scene_MAin/1", nullptr},            {"Scene_7", "Scene_MAin/1", nullptr},
      {"Scene_MAin", "Scene_MAin/1", "debug Scene_MAin"},
  };
  for (const auto& c : cases) {
    Card f(0.3, false);
    // Set after the card is open, since the route through the main menu could otherwise leave its
    // own value. The 20 cells rubbed next are 12 %, below the reveal, so the case is about the way
    // back alone.
    f.root().current_Scene = c.returnAddress;
    f.send(rubCells(20));
    f.send({up(kLandX, kLandY)});
    EXPECT_EQ(f.field("current_Scene"), c.returnAddress) << "the card leaves the return address alone";
    f.tap("ToBackButton");
    EXPECT_EQ(f.at(), c.lands) << c.returnAddress;
    // The way back passes through frame 50 of the card's scene before it reaches the target,
    // whichever target that is.
    EXPECT_TRUE(f.traced("enter Scene_photos/50")) << c.returnAddress;
    // Counting by the common prefix also catches a debug line that names a wrong scene. Scene_6
    // and Scene_7 lead to the main scene without writing one.
    EXPECT_EQ(f.count("debug Scene_"), c.debug ? 1 : 0) << c.returnAddress;
    if (c.debug) {
      EXPECT_TRUE(f.traced(c.debug)) << c.returnAddress;
    }
  }
}

// With 80 cells marked and the finger down, the reveal is due at the next up, which is that of the
// tap on the back button. The reveal therefore happens first, and its stars and praise outlast the
// change of scene.
TEST(ScratchCard, TheUpOfTheBackTapTakesTheRevealTestBeforeTheCardIsLeft) {
  Card f;
  f.send(rubCells(80));  // the finger still down: no reveal yet
  ASSERT_EQ(f.stars(), 0);
  f.tap("ToBackButton");
  EXPECT_EQ(f.at(), "Scene_1/1");
  EXPECT_EQ(f.stars(), 1) << "the stars stay on the root";
  EXPECT_EQ(f.praises(), 1);
  EXPECT_EQ(f.services.sound.playingCount(), 1) << "the way back stops no sound";
}

TEST(ScratchCard, EveryWayOutEndsTheRubbing) {
  struct Case {
    const char* what;
    std::function<void(Card&)> leave;
  } cases[] = {
      {"back button", [](Card& f) { f.tap("ToBackButton"); }},
      {"Back key", [](Card& f) { f.key(Key::Back); }},
      {"Menu key", [](Card& f) { f.key(Key::Menu); }},
  };
  for (const auto& c : cases) {
    Card f;
    // The stroke is left without an up, so the way out itself has to end it.
    f.send({down(kLandX, kLandY), move(75, 25)});  // a stroke under way when the card is left
    c.leave(f);
    ASSERT_NE(f.stage().currentScene(), "Scene_photos") << c.what;
    for (const auto& [type, id] : f.stage().display().listeners())
      EXPECT_TRUE(id != "maskMove" && id != "maskOut" && id != "maskOver" && id != "startDrawing" &&
                  id != "stopDrawing")
          << c.what << ": " << id;
    EXPECT_FALSE(f.coverOnRoot()) << c.what;
    EXPECT_EQ(f.field("erasableBitmap"), "none") << c.what;
    EXPECT_EQ(f.field("masky"), "none") << c.what;

    // Rubbing on a later screen marks nothing and plays nothing.
    const int sounds = f.count("sound play");
    // The mark of cell 10 may still be in the list after the card is left, so later marks are
    // compared with this list and not with an empty one.
    const auto marked = f.marks();
    // 100 cells are more than half, so a handler left on the display would show up as changed
    // marks, a praise and stars.
    f.send(rubCells(100));
    f.send({up(kLandX, kLandY)});
    EXPECT_EQ(f.marks(), marked) << c.what;
    EXPECT_EQ(f.count("sound play"), sounds) << c.what;
    EXPECT_EQ(f.stars(), 0) << c.what;
  }
}

TEST(ScratchCard, ASecondVisitStartsCoveredWithNoMarksAndOneOfEachListener) {
  Card f(0.5);
  // 40 cells are 25 %, so the up of the back tap reveals nothing and starts no praise that would
  // upset the count of playing sounds below.
  f.send(rubCells(40));
  f.tap("ToBackButton");
  ASSERT_EQ(f.at(), "Scene_1/1");

  f.root().sound_EndNumber();  // the quiz's last praise, say
  f.openCard(0.5);
  EXPECT_EQ(f.at(), "Scene_photos/6");
  EXPECT_EQ(f.services.sound.playingCount(), 1) << "the card stops no sound";
  EXPECT_TRUE(f.marks().empty());
  EXPECT_EQ(f.field("doDraw"), "false");
  EXPECT_EQ(f.field("Percentag"), "0");
  // (175, 175) is the middle of cell 33, which the 40 cells of the first visit included, so a
  // cover carried over would be open here.
  EXPECT_EQ(f.cover(175, 175), 1) << "the last visit's rub is gone";
  auto ls = f.stage().display().listeners();
  for (const char* id : {"maskMove", "maskOut", "maskOver", "startDrawing", "stopDrawing"})
    EXPECT_EQ(std::count_if(ls.begin(), ls.end(), [&](const auto& l) { return l.second == id; }), 1) << id;
  f.send({down(kLandX, kLandY), move(75, 25), up(75, 25)});
  EXPECT_EQ(f.marks(), std::vector<double>{10});
}

TEST(ScratchCard, EveryFieldPrints) {
  Card f;
  // (130, 70) lies in column 2, row 1, which gives J_mouse 2, I_mouse 1 and the index 21. startX
  // and startY have moved on from the down to the end of the last segment, and with no up sent
  // doDraw is still true.
  f.send({down(10, 10), move(130, 70)});
  struct Case {
    const char* name;
    const char* value;
  } cases[] = {
      {"W_Squer", "50"},     {"H_Squer", "50"},       {"Number_of_squares", "160"},
      {"Array_squer", "[21]"}, {"Percentag", "0"},    {"LineSize", "50"},
      {"doDraw", "true"},    {"resumeDrawing", "false"}, {"erasableBitmapData", "900x900"},
      {"erasableBitmap", "900x900 on the display"}, {"eraserClip", "1 segment"},
      {"drawnBitmapData", "850x800"}, {"drawnBitmap", "850x800 off the display"},
      {"masky", "mask1"},    {"Exercise_number_gift", "1"}, {"startX", "130"},
      {"startY", "70"},      {"J_mouse", "2"},        {"I_mouse", "1"},
      {"N_S", "21"},
  };
  for (const auto& c : cases) EXPECT_EQ(f.field(c.name), c.value) << c.name;
}

}  // namespace
}  // namespace lawha::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/app_fixture.h"

namespace lawha::test {
namespace {

// Tests the three picture boards, Scene_5, Scene_6 and Scene_7, by tapping controls by name and
// then checking the current screen, the fields, the banner and the trace. One table describes the
// boards, so most tests run the same steps over its rows and vary only by the row's two flags.
// Each case builds a fresh fixture that starts on the main menu and opens a board from there.
// Several tests note the trace's length before a tap and compare only the lines added after it,
// which pins the order of sounds and screen entries and not just where the tap ends.
struct Quiz {
  const char* button;
  const char* scene;
};

struct BoardInfo {
  const char* scene;
  const char* menuButton;
  // Tiles and item screens are both numbered from 1 to items. With 30 as the largest value here,
  // the dispatch screen 50 never collides with an item screen.
  int items;
  const char* tile;   // tile k is tile + k
  const char* index;  // the field the tiles write
  const char* sound;  // item k says sound + k
  const char* back;
  // Must hold at least one entry, because the handler test reads quizzes[0] without checking.
  std::vector<Quiz> quizzes;
  bool writesChoice;  // the dispatch screen writes the chosen number
  // When false, only item screen 1 stops a playing move; the other item screens tested play on.
  bool everyScreenStops;

  // Gives the form that the fixture's at() returns and that "enter" lines carry: at(7) on the
  // first board is "Scene_5/7".
  std::string at(int k) const { return std::string(scene) + "/" + std::to_string(k); }
  std::string tileOf(int k) const { return tile + std::to_string(k); }
  std::string name(int k) const { return sound + std::to_string(k); }
};

// Row order matters: kAnimals takes row 0, and the handler test picks its boards by position.
const std::vector<BoardInfo> kBoards{
    {"Scene_5", "bu5", 22, "BA_", "Animal", "BoardAnimalName_", "button_Back",
     {{"exercises", "Scene_Tra5"}, {"exercises2", "Scene_Tra6"}}, false, true},
    {"Scene_6", "bu6", 30, "BV_", "Veg", "BoardPlantName_", "button_Back8", {{"exercises", "Scene_Tra8"}}, true, false},
    {"Scene_7", "bu7", 30, "BC_", "COL", "BoardColourName_", "button_Back9", {{"exercises", "Scene_Tra7"}}, true,
     false},
};
// A reference and not a copy, since one test recognises this board by its address. It must stay
// below kBoards, which has to be constructed before its first element can be bound.
const BoardInfo& kAnimals = kBoards[0];

// Stands in for the advertising package's banner, so a test sees whether it shows.
struct Banner : BannerControl {
  bool shown = true;
  int hides = 0;
  // Adds 1 for a call with false and 0 for true, so hides counts requests, including those made
  // while the banner is already hidden.
  bool setBannerVisible(bool visible) override {
    shown = visible;
    hides += !visible;
    return true;
  }
};

// The app on the main menu, with a banner that shows.
struct Boards : AppFixture {
  // The banner is attached only after the tap that leads to the menu, so nothing on the way there
  // is counted in hides.
  Boards() {
    tap("a000");
    root().banner = &banner;
  }
  // The menu button already lands on item 1, so k = 1 taps no tile and leaves the board's index
  // field untouched.
  void open(const BoardInfo& b, int k = 1) {
    tap(b.menuButton);
    if (k != 1) tap(b.tileOf(k));
  }
  // Returns 0 when the stage has no "item". Comparing the value before and after a tap tells a
  // rebuilt item from one that was kept.
  std::uint64_t itemSerial() {
    auto item = stage().find("item");
    return item ? item->serial() : 0;
  }
  // The lines traced since `from`.
  std::vector<std::string> since(std::size_t from) const {
    // Copies the tail of the trace. The position must not exceed the current number of lines;
    // equal to it gives an empty list.
    return {trace.lines.begin() + static_cast<std::ptrdiff_t>(from), trace.lines.end()};
  }
  bool faulted() const { return count("fault") > 0; }

  Banner banner;
};

TEST(PictureBoards, ATileEntersItsItemScreenAnewAndItsNameStartsAgain) {
  struct Case {
    // The pairs cover a tile tapped on its own screen, neighbours, and jumps between first and
    // last. A pair beyond a board's range is skipped, as {30, 30} is on the board with 22 items.
    int from, to;
  } cases[] = {{1, 1}, {1, 2}, {7, 7}, {22, 1}, {3, 22}, {16, 17}, {30, 30}};
  for (const auto& b : kBoards) {
    for (const auto& c : cases) {
      if (c.from > b.items || c.to > b.items) continue;
      Boards f;
      f.open(b, c.from);
      std::string what = b.at(c.from) + " tile " + std::to_string(c.to);
      ASSERT_EQ(f.at(), b.at(c.from)) << what;
      // The handle is taken before the tap, so the old sound can still be asked afterwards whether
      // it was silenced.
      SoundHandle playing = f.services.sound.newestPlaying();
      ASSERT_TRUE(playing && playing->cls() == b.name(c.from)) << what << ": the item says its name on entry";
      auto before = f.itemSerial();
      // Without this overwrite the check of current_Scene below would pass on the value left by
      // the first entry.
      f.root().current_Scene = "Scene_MAin";  // the entry script writes it again

      std::size_t mark = f.trace.lines.size();
      f.tap(b.tileOf(c.to));
      // Tapping tile 2 on Scene_6 should trace: stop-all, enter Scene_6/50, debug 2, stop-all,
      // play BoardPlantName_2, enter Scene_6/2. Boards that do not write the choice lack the debug
      // line.
      std::vector<std::string> expected{"sound stop-all", "enter " + b.at(50)};
      if (b.writesChoice) expected.push_back("debug " + std::to_string(c.to));
      expected.insert(expected.end(), {"sound stop-all", "sound play " + b.name(c.to), "enter " + b.at(c.to)});
      EXPECT_EQ(f.since(mark), expected) << what;

      EXPECT_EQ(f.at(), b.at(c.to)) << what;
      EXPECT_FALSE(playing->playing()) << what << ": the tile silenced the name";
      EXPECT_NE(f.itemSerial(), before) << what << ": the item's content is made anew";
      EXPECT_EQ(f.field(b.index), std::to_string(c.to)) << what;
      EXPECT_EQ(f.root().current_Scene, b.scene) << what;
      f.tick(3);
      EXPECT_EQ(f.at(), b.at(c.to)) << what << ": it stays";
      EXPECT_FALSE(f.faulted()) << what;
    }
  }
}

TEST(PictureBoards, EachTileHasItsOwnHandlerAndLeadsToItsOwnItem) {
  struct Case {
    int board, k;
    // The first board's handler number is k + 3. On the other two it is k + 25 up to tile 16, k +
    // 26 up to tile 22 and k + 27 from tile 23, because 42 and 49 are passed over: tile 17 has 43
    // and tile 23 has 50.
    const char* handler;
  } cases[] = {
      {0, 1, "fl_MouseClickHandler_4"},   {0, 22, "fl_MouseClickHandler_25"}, {1, 1, "fl_MouseClickHandler_26"},
      {1, 16, "fl_MouseClickHandler_41"}, {1, 17, "fl_MouseClickHandler_43"}, {1, 22, "fl_MouseClickHandler_48"},
      {1, 23, "fl_MouseClickHandler_50"}, {1, 30, "fl_MouseClickHandler_57"}, {2, 1, "fl_BC_26"},
      {2, 16, "fl_BC_41"},                {2, 17, "fl_BC_43"},                {2, 22, "fl_BC_48"},
      {2, 23, "fl_BC_50"},                {2, 30, "fl_BC_57"},
  };
  for (const auto& c : cases) {
    const BoardInfo& b = kBoards[static_cast<std::size_t>(c.board)];
    Boards f;
    f.open(b, 2);
    EXPECT_TRUE(f.stage().control(b.tileOf(c.k)).has(EventType::Click, c.handler)) << b.tileOf(c.k);
  }
  // Every tile, and no handler numbered 42 or 49.
  for (const auto& b : kBoards) {
    Boards f;
    f.open(b);
    std::size_t mark = f.trace.lines.size();
    for (int k = 1; k <= b.items; ++k) {
      // Looked up again in each round, because the previous round's tap entered another screen.
      Ctl tile = f.stage().control(b.tileOf(k));
      for (const char* skipped : {"fl_MouseClickHandler_42", "fl_MouseClickHandler_49", "fl_BC_42", "fl_BC_49"})
        EXPECT_FALSE(tile.has(EventType::Click, skipped)) << b.tileOf(k);
      f.tap(b.tileOf(k));
      ASSERT_EQ(f.at(), b.at(k));
      EXPECT_TRUE(f.traced("sound play " + b.name(k)));
    }
    // One debug line per tap on the boards that write the choice, none on the animals board.
    std::vector<std::string> written;
    for (const auto& l : f.since(mark))
      if (l.rfind("debug ", 0) == 0) written.push_back(l);
    std::vector<std::string> expected;
    // The flag sits in the loop's condition, so the expected list stays empty for a board that
    // writes nothing.
    for (int k = 1; b.writesChoice && k <= b.items; ++k) expected.push_back("debug " + std::to_string(k));
    EXPECT_EQ(written, expected) << b.scene;
    EXPECT_FALSE(f.faulted()) << b.scene;
  }
}

TEST(PictureBoards, ManyVisitsLeaveOneHandlerPerControlAndOneMovePerTap) {
  for (const auto& b : kBoards) {
    Boards f;
    f.open(b, 5);
    // Each tap passes through screen 50 and enters item 5 again. If entering added listeners
    // without limit, the counts below would exceed 1.
    for (int i = 0; i < 6; ++i) f.tap(b.tileOf(5));
    if (&b == &kAnimals)
      for (int i = 0; i < 3; ++i) f.tap("Repeat_sound");
    for (const auto& l : {b.tileOf(1), b.tileOf(5), std::string(b.back), std::string(b.quizzes[0].button)})
      EXPECT_EQ(f.stage().find(l)->listeners().size(), 1u) << b.scene << " " << l;
    // Opening at 5 and the six repeats make seven dispatches, so the tap on tile 9 must bring the
    // count to eight. Item 9 was not visited before, hence the plain 1 for it.
    int dispatched = f.count("enter " + b.at(50));
    f.tap(b.tileOf(9));
    EXPECT_EQ(f.count("enter " + b.at(50)), dispatched + 1) << b.scene;
    EXPECT_EQ(f.count("enter " + b.at(9)), 1) << b.scene;
  }
}

TEST(PictureBoards, TheRepeatButtonReentersTheAnimalItWasTappedOn) {
  // After a tile chose another animal, and right after the menu, before any tile.
  for (int chosen : {7, 0}) {
    Boards f;
    f.open(kAnimals);
    if (chosen) f.tap("BA_" + std::to_string(chosen));
    // With 0 no tile is tapped and the board still shows item 1, so the repeat must come back to 1
    // although the Animal field holds 0.
    int k = chosen ? chosen : 1;
    ASSERT_EQ(f.at(), kAnimals.at(k));
    SoundHandle playing = f.services.sound.newestPlaying();
    int hides = f.banner.hides;

    std::size_t mark = f.trace.lines.size();
    f.tap("Repeat_sound");
    // The repeat button goes through screen 88 instead of 50, and its debug line carries 88 and
    // not the animal's number.
    std::vector<std::string> expected{"sound stop-all",      "enter Scene_5/88", "debug 88", "sound stop-all",
                                      "sound play " + kAnimals.name(k), "enter " + kAnimals.at(k)};
    EXPECT_EQ(f.since(mark), expected) << k;
    EXPECT_FALSE(playing->playing());
    EXPECT_EQ(f.at(), kAnimals.at(k));
    EXPECT_EQ(f.field("MyAnimal"), std::to_string(k));
    EXPECT_EQ(f.field("Animal"), std::to_string(chosen)) << "the repeat button leaves the tiles' choice";
    // The comparison adds 1 only when the screen entered again is item 1; for animal 7 the count
    // must not move.
    EXPECT_EQ(f.banner.hides, hides + (k == 1)) << "screen 1 hides the banner again";

    // Everything still answers after a repeat.
    f.tap("BA_3");
    EXPECT_EQ(f.at(), "Scene_5/3");
    EXPECT_EQ(f.field("MyAnimal"), std::to_string(k)) << "a tile leaves the repeat's screen";
    f.tap("Repeat_sound");
    f.tap("exercises2");
    EXPECT_EQ(f.at(), "Scene_Tra6/1");
    EXPECT_FALSE(f.faulted());
  }
}

TEST(PictureBoards, ExercisesOpenTheQuizzesWhoseBackReturnsToItemScreenOne) {
  for (const auto& b : kBoards) {
    for (const auto& q : b.quizzes) {
      Boards f;
      // Starting from item 9 makes the later return to item 1 meaningful, since the index field
      // still holds 9 by then.
      f.open(b, 9);
      std::string what = std::string(b.scene) + " " + q.button;
      f.tap(q.button);
      ASSERT_EQ(f.at(), std::string(q.scene) + "/1") << what;
      EXPECT_EQ(f.root().current_Scene, b.scene) << what;
      f.tick(2);
      EXPECT_EQ(f.at(), std::string(q.scene) + "/1") << what << ": the quiz's first screen stops";

      Event tap;
      f.root().Return_To_The_Scene(tap);  // the quizzes' back buttons
      EXPECT_EQ(f.at(), b.at(1)) << what;
      // Item 1 is entered anew and says its name, silencing the quiz's question.
      std::vector<std::string> last(f.trace.lines.end() - 3, f.trace.lines.end());
      // Only the last three trace lines are compared; whatever the return traces before them is
      // left open.
      EXPECT_EQ(last, (std::vector<std::string>{"sound stop-all", "sound play " + b.name(1), "enter " + b.at(1)}))
          << what;
      EXPECT_EQ(f.field(b.index), "9") << what << ": the choice stays and is not read";
      f.tap(b.tileOf(4));
      EXPECT_EQ(f.at(), b.at(4)) << what << ": the board works in full again";
    }
  }
}

TEST(PictureBoards, BackLeadsToTheMenuWhichSilencesTheItem) {
  for (const auto& b : kBoards) {
    Boards f;
    f.open(b, 12);
    SoundHandle name = f.services.sound.newestPlaying();
    f.tap(b.back);
    EXPECT_EQ(f.at(), "Scene_MAin/1") << b.scene;
    EXPECT_FALSE(name->playing()) << b.scene;
    EXPECT_EQ(f.root().current_Scene, "Scene_MAin");

    // The choice outlives the visit; the board opens at its first item all the same.
    f.tap(b.menuButton);
    EXPECT_EQ(f.at(), b.at(1)) << b.scene;
    EXPECT_EQ(f.field(b.index), "12") << b.scene;
  }
}

TEST(PictureBoards, TheBannerIsHiddenOnItemScreenOneOnly) {
  for (const auto& b : kBoards) {
    Boards f;
    f.open(b);
    EXPECT_FALSE(f.banner.shown) << b.scene;
    // Set by hand so that a hide on item screen 2 or 3 would show up as false.
    f.banner.shown = true;
    f.tap(b.tileOf(2));
    f.tap(b.tileOf(3));
    EXPECT_TRUE(f.banner.shown) << b.scene << ": the other item screens leave it";
    f.tap(b.tileOf(1));
    EXPECT_FALSE(f.banner.shown) << b.scene;
  }
}

TEST(PictureBoards, OnlyTheAnimalItemScreensAllStopByThemselves) {
  for (const auto& b : kBoards) {
    for (int k : {1, 2, b.items}) {
      Boards f;
      f.stage().gotoAndPlay(b.scene, k);  // from the menu, as a move that plays on
      // On Scene_6 screens 2 and 30 must still be playing and screen 1 not; on Scene_5 all three
      // must have stopped.
      EXPECT_EQ(f.stage().playing(), k != 1 && !b.everyScreenStops) << b.at(k);
    }
  }
}

TEST(PictureBoards, IndexFieldsStartAtZero) {
  Boards f;
  for (const char* name : {"Animal", "Veg", "COL", "MyAnimal"}) EXPECT_EQ(f.field(name), "0") << name;
}

TEST(PictureBoards, TheLastLettersNextArrowOpensTheAnimalsBoardInFull) {
  Boards f;
  // Reaches the board from the last letter's screen and not from the menu, then walks tile,
  // repeat, quiz, return and back in one run, so state left by one step can disturb the next.
  f.tap("bu4");
  f.tap("speedy");
  f.tap("STIKER.S28");
  ASSERT_EQ(f.at(), "Scene_4/28");
  f.tap("button_next");
  ASSERT_EQ(f.at(), "Scene_5/1");
  f.tick(2);
  EXPECT_EQ(f.at(), "Scene_5/1");
  EXPECT_FALSE(f.banner.shown);
  EXPECT_EQ(f.root().current_Scene, "Scene_5");
  EXPECT_TRUE(f.traced("sound play BoardAnimalName_1"));
  f.tap("BA_6");
  EXPECT_EQ(f.at(), "Scene_5/6");
  f.tap("Repeat_sound");
  EXPECT_EQ(f.at(), "Scene_5/6");
  f.tap("exercises");
  EXPECT_EQ(f.at(), "Scene_Tra5/1");
  Event tap;
  f.root().Return_To_The_Scene(tap);
  EXPECT_EQ(f.at(), "Scene_5/1");
  f.tap("button_Back");
  EXPECT_EQ(f.at(), "Scene_MAin/1");
  EXPECT_FALSE(f.faulted());
}

}  // namespace
}  // namespace lawha::test

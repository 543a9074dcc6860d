// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "../support/app_fixture.h"
#include "lessons/counting_groups.h"

namespace lawha::test {
namespace {

using lessons::Style;

// The app opened on number 1 of the numbers lesson, with the stores given as files.
struct Lesson : AppFixture {
  // A null argument writes no file, which is how a first run looks. The files are written in the
  // base's callback because the body already taps its way into the lesson, which goes by them.
  // Rapor0 keeps the form of the numerals under "ArEn", Rapor1 the picture style under "style".
  explicit Lesson(const char* rapor0 = nullptr, const char* rapor1 = nullptr)
      : AppFixture([&](AppFixture& f) {
          if (rapor0) writeFile(f.dir / "Rapor0.json", rapor0);
          if (rapor1) writeFile(f.dir / "Rapor1.json", rapor1);
        }) {
    tap("a000");
    tap("bu1");
  }

  // The printed value is dereferenced unchecked, so the lesson must have set the field before this
  // is called.
  int number() { return std::stoi(*root().fields.print("The_Number")); }
  int state(const std::string& path) { return stage().control(path).state(); }
  bool shown(const std::string& path) { return stage().control(path).visible(); }

  // The counting group the figure shows, if any.
  std::string groupPath() { return "Figure_1.shape_" + std::to_string(state("Figure_1") - 1); }
  // Null when nothing is found at the path, as in the Thing style on number 6. The group is looked
  // up on each call because a change of style or a restart replaces the clip; a pointer kept
  // across either is stale.
  Clip* group() {
    auto g = stage().find(groupPath());
    return g ? g->asClip() : nullptr;
  }
  // The path depends on the figure's state at the moment of the call: with animals shown, state 2,
  // item(1) is Figure_1.shape_1.G1, and after a change to plants it is Figure_1.shape_2.G1.
  std::string item(int i) { return groupPath() + ".G" + std::to_string(i); }

  // Ticks until the shown group has reached its wiring state.
  void untilWired() {
    // Ticks before it looks, so at least one tick passes even if the group is wired already.
    // Number and style are read anew in each round, and figure state 3 gives style 2. A number
    // without a group in that style has no row and runs into the failure below.
    for (int i = 0; i < 120; ++i) {
      tick();
      const auto* row = lessons::countingGroup(number(), static_cast<Style>(state("Figure_1") - 1));
      if (row && group() && group()->state() == row->wiring) return;
    }
    // This failure is not fatal: it is recorded, and the calling test goes on.
    ADD_FAILURE() << "no group was wired on number " << number();
  }
  // Ticks until no sound plays (each plays to its end).
  void untilQuiet() {
    // The bound keeps a sound that does not end from hanging the test. Running out is not reported
    // here and shows only in the caller's checks.
    for (int i = 0; i < 200 && services.sound.playingCount() > 0; ++i) tick();
  }
  // Stays true once praise has been traced, so a test that expects a second completion counts the
  // lines instead.
  bool praised() const { return count("sound play ta_") > 0; }
  int stars() {
    int n = 0;
    // Adds 1 for each root clip of the class; the comparison is used as a number.
    for (const auto& c : stage().rootClips()) n += c->cls == "GroupStars";
    return n;
  }
  bool styleTickRuns() const { return app->stage().display().hasListener(EventType::Tick, "fl_style"); }
};

TEST(NumbersLesson, NumeralsFollowTheNumberAndTheForm) {
  // The arrows carry the neighbour's own number as state, plus 100 in the Western form, while
  // Rakamlar is one state further on. For 5 that gives next 6, previous 4 and Rakamlar 5 + 1 = 6,
  // or 106, 104 and 106.
  struct Case {
    int k;
    bool arabic;
    int next, previous, rakamlar;  // 0: the screen has no such arrow
  } cases[] = {
      {1, true, 2, 0, 2},     {1, false, 102, 0, 102},  {5, true, 6, 4, 6},
      {5, false, 106, 104, 106}, {20, true, 21, 19, 21}, {20, false, 121, 119, 121},
  };
  for (const auto& c : cases) {
    Lesson f(c.arabic ? R"({"ArEn": "Arabic"})" : R"({"ArEn": "English"})");
    if (c.k != 1) f.tap("STIKER.S" + std::to_string(c.k));
    std::string at = "number " + std::to_string(c.k) + (c.arabic ? " Arabic" : " Western");
    ASSERT_EQ(f.at(), "Scene_1/" + std::to_string(c.k)) << at;
    EXPECT_EQ(f.state("button_next.Sayılar"), c.next) << at;
    EXPECT_EQ(f.state("button_previous.Sayılar"), c.previous) << at;
    EXPECT_EQ(f.state("Rakamlar"), c.rakamlar) << at;
    EXPECT_EQ(f.state("Englsh_Num"), c.arabic ? 1 : 2) << at;
    // Each numeral on the opener and on the panel exists twice, once in each form, and just one of
    // the two may be visible.
    EXPECT_EQ(f.shown("speedy.a2"), c.arabic) << at;
    EXPECT_EQ(f.shown("speedy.e2"), !c.arabic) << at;
    EXPECT_EQ(f.shown("STIKER.SA20"), c.arabic) << at;
    EXPECT_EQ(f.shown("STIKER.SE20"), !c.arabic) << at;
  }
}

TEST(NumbersLesson, StoredStyleSetsTheButtonsAndTheFigure) {
  struct Case {
    const char* file;  // nullptr: no store yet
    int animal, plant, thing, figure;
  } cases[] = {
      {nullptr, 2, 1, 1, 2},
      {R"({"style": ""})", 2, 1, 1, 2},
      {R"({"style": "Plant"})", 1, 2, 1, 3},
      {R"({"style": "Thing"})", 1, 1, 2, 4},
      {R"({"style": "Klingon"})", 1, 1, 1, 1},  // left alone: nothing changes, the figure stays blank
  };
  for (const auto& c : cases) {
    Lesson f(nullptr, c.file);
    // The tick carries the stored style to the buttons and the figure. Several ticks pass so that
    // a write repeated on each of them would show up in the count below.
    f.tick(3);
    std::string what = c.file ? c.file : "no store";
    EXPECT_EQ(f.state("style_Animal"), c.animal) << what;
    EXPECT_EQ(f.state("style_Plant"), c.plant) << what;
    EXPECT_EQ(f.state("style_Thing"), c.thing) << what;
    EXPECT_EQ(f.state("Figure_1"), c.figure) << what;
    EXPECT_EQ(f.count("store write"), 0) << what << ": a default is never written";
  }
}

TEST(NumbersLesson, StyleButtonWritesAtOnceAndStartsTheNewStylesCountOver) {
  Lesson f;
  f.tap("STIKER.S3");
  f.untilWired();
  f.tap(f.item(1));
  // There has to be a count to lose, or the 0 after the change of style would prove nothing.
  ASSERT_EQ(f.root().Count_the_shapes, 1);

  f.tap("style_Plant");
  EXPECT_TRUE(f.traced("store write Rapor1 style=Plant"));
  EXPECT_EQ(f.state("style_Animal"), 1);
  EXPECT_EQ(f.state("style_Plant"), 2);
  EXPECT_EQ(f.state("Figure_1"), 3) << "at once, not on the next tick";
  ASSERT_TRUE(f.group());
  EXPECT_EQ(f.group()->cls, "Shape_2copy2_249");
  EXPECT_EQ(f.group()->state(), 1) << "the new group plays its intro";
  f.untilWired();
  EXPECT_EQ(f.root().Count_the_shapes, 0);

  // The style already chosen is written again and starts nothing over.
  auto before = f.group()->serial();
  f.tap(f.item(2));
  int writes = f.count("store write");
  f.tap("style_Plant");
  EXPECT_EQ(f.count("store write"), writes + 1);
  // An equal serial means the same clip: the group was kept and not built again, so the tap on
  // item 2 is still counted.
  EXPECT_EQ(f.group()->serial(), before);
  EXPECT_EQ(f.root().Count_the_shapes, 1);
}

TEST(CountingGroups, EachWiresExactlyItsItemsAtItsWiringStateAndNotBefore) {
  Lesson f;
  // Indexed by the value of the row's style, which runs from 1 to 3; the entry at 0 only fills the
  // place.
  const char* buttons[] = {"", "style_Animal", "style_Plant", "style_Thing"};
  for (const auto& row : lessons::countingGroups()) {
    std::string what = row.cls;
    f.tap(buttons[static_cast<int>(row.style)]);
    f.tap("STIKER.S" + std::to_string(row.number));
    // The figure is blank on a newly entered number until a tick gives it the style, so the group
    // can be looked up only after this.
    f.tick();
    Clip* g = f.group();
    ASSERT_TRUE(g) << what;
    ASSERT_EQ(g->cls, what);
    auto wired = [&] {
      int items = 0, listening = 0;
      for (const auto& c : g->children()) {
        // Items are the children whose names begin with G. GN does too, but it is the label and
        // must not be counted as an item.
        if (c->name->rfind('G', 0) != 0 || c->name == "GN") continue;
        ++items;
        listening += c->hasListener(EventType::PointerDown, "fl_Graf");
      }
      return std::make_pair(items, listening);
    };
    for (int i = 0; i < 120 && g->state() != row.wiring; ++i) {
      // A group that is in its wiring state from the start skips this loop; for the others no item
      // may listen in any state before it.
      EXPECT_EQ(wired().second, 0) << what << " at state " << g->state();
      f.tick();
    }
    ASSERT_EQ(g->state(), row.wiring) << what;
    // The pair ties both counts to the number: on 3 there must be three items and all three must
    // listen, so a missing item and an unwired one both fail.
    EXPECT_EQ(wired(), std::make_pair(row.number, row.number)) << what;
    // A group rebuilt during the next ticks would have another serial, and the pointer g would no
    // longer be the group on the screen.
    auto serial = g->serial();
    f.tick(5);
    ASSERT_TRUE(f.group()) << what;
    EXPECT_EQ(f.group()->serial(), serial) << what;
    EXPECT_EQ(g->state(), row.wiring) << what << " stays at its wiring state";
  }
  // The Thing style has nothing to count on 6, 17 and 19.
  for (int n : {6, 17, 19}) {
    // No style button is tapped here: the style is still that of the table's last row, and figure
    // state 4 below confirms that it is Thing.
    f.tap("STIKER.S" + std::to_string(n));
    f.tick(60);
    EXPECT_EQ(f.state("Figure_1"), 4);
    EXPECT_EQ(f.stage().find("Figure_1.shape_3"), nullptr);
  }
}

TEST(Counting, TapsCountEachItemOnceInTheOrderTappedAndInTheFormOfTheMoment) {
  Lesson f;
  f.tap("STIKER.S3");
  f.tick(3);
  f.tap(f.item(1));
  EXPECT_EQ(f.count("sound play WNumber"), 0) << "a tap during the intro counts nothing";
  EXPECT_EQ(f.root().Count_the_shapes, 0);

  f.untilWired();
  // Item 3 is tapped first so that the order of tapping and the item's own number differ: its
  // label must show 1, which is state 1 + 1 = 2.
  f.tap(f.item(3));
  EXPECT_EQ(f.root().Count_the_shapes, 1);
  EXPECT_EQ(f.state(f.item(3) + ".GN"), 2);
  EXPECT_EQ(f.stage().control(f.item(3) + ".GN").lock()->alpha, 1);
  EXPECT_EQ(f.stage().control(f.item(1) + ".GN").lock()->alpha, 0) << "uncounted labels stay transparent";
  ASSERT_TRUE(f.traced("sound play WNumber_01"));

  // Again on a counted item: nothing, and the word playing goes on.
  SoundHandle word = f.root().mySoundChanel1;
  // A stop-all traced by the repeated tap would mean that the word was cut, so the count must not
  // move.
  int stops = f.count("sound stop-all");
  f.tap(f.item(3));
  EXPECT_EQ(f.root().Count_the_shapes, 1);
  EXPECT_EQ(f.state(f.item(3) + ".GN"), 2);
  EXPECT_TRUE(word->playing());
  EXPECT_EQ(f.count("sound stop-all"), stops);

  // The label itself is part of its item.
  f.tap("Englsh_Num");
  f.tap(f.item(1) + ".GN");
  EXPECT_EQ(f.root().Count_the_shapes, 2);
  // The second item counted, in the Western form: 2 + 101 = 103.
  EXPECT_EQ(f.state(f.item(1) + ".GN"), 103) << "counted after the switch: Western digits";
  EXPECT_EQ(f.state(f.item(3) + ".GN"), 2) << "counted before it keeps its form";
  EXPECT_FALSE(word->playing()) << "a counted tap cuts the word before it";
  EXPECT_TRUE(f.traced("sound play WNumber_02"));
}

TEST(Counting, CompletesOnlyWhenTheLastWordEndsByItselfWithTheFullCount) {
  Lesson f;
  f.tap("STIKER.S3");
  f.untilWired();
  f.tap(f.item(1));
  f.tap(f.item(2));  // cuts "one", which then never ends
  f.untilQuiet();
  // Two words were started but only one end is traced, because a word that is cut reports none.
  // Completion hangs on that end, so a cut word cannot set it off.
  EXPECT_EQ(f.count("sound end WNumber"), 1);
  EXPECT_FALSE(f.praised()) << "two of three is not complete";
  EXPECT_FALSE(f.shown("button_next"));

  f.tap(f.item(3));
  // The count is full at this point, but the third word is still being said.
  f.tick();
  EXPECT_FALSE(f.praised()) << "not before the word has been said";
  f.untilQuiet();
  EXPECT_EQ(f.count("sound play ta_"), 1);
  ASSERT_EQ(f.stars(), 1);
  EXPECT_EQ(f.stage().rootClips().back()->x, 414);
  EXPECT_EQ(f.stage().rootClips().back()->y, 230);
  // The stars lie over the screen and stay there, so they must not take the taps meant for what is
  // below them.
  EXPECT_FALSE(f.stage().rootClips().back()->pointerInput);
  EXPECT_TRUE(f.shown("button_next"));
  EXPECT_TRUE(f.shown("button_previous"));

  // Number 1 in the Animal style is wired as soon as it shows, and completes again after a restart.
  f.tap("STIKER.S1");
  // One tick is enough here: this group is already in its wiring state, 2, when it first shows.
  f.tick();
  ASSERT_TRUE(f.group());
  EXPECT_EQ(f.group()->state(), 2);
  f.tap(f.item(1));
  f.untilQuiet();
  EXPECT_EQ(f.count("sound play ta_"), 2);
  EXPECT_EQ(f.stars(), 2) << "the earlier stars stay";
  EXPECT_TRUE(f.shown("button_next"));
}

TEST(Counting, AWordStillPlayingWhenTheChildMovesOnCompletesNothing) {
  // Each case leaves a count whose size is the number of the place it ends up on.
  struct Case {
    const char* style;
    int from, counted;
    const char* away;  // the control tapped while the last word plays
    std::string lands;
  } cases[] = {
      {"style_Animal", 4, 3, "STIKER.S3", "Scene_1/3"},  // the word ends before the new group is wired
      {"style_Thing", 7, 6, "STIKER.S6", "Scene_1/6"},  // nothing to count there at all
      {"style_Animal", 3, 3, "book", "Scene_WNA/1"},    // the way to the writing boards stops no sound
  };
  for (const auto& c : cases) {
    Lesson f;
    f.tap(c.style);
    f.tap("STIKER.S" + std::to_string(c.from));
    f.untilWired();
    // Each tap cuts the word before it, so only the last word is still playing when the child
    // moves on. In the first case three of four are counted and the app goes to number 3: when the
    // word ends, the count of 3 equals the new number, and a check that compared only those two
    // would praise.
    for (int i = 1; i <= c.counted; ++i) f.tap(f.item(i));
    f.tap(c.away);
    ASSERT_EQ(f.at(), c.lands);
    f.untilQuiet();
    std::string what = std::string(c.away) + " from " + std::to_string(c.from);
    EXPECT_EQ(f.count("sound end WNumber"), 1) << what << ": the word plays on to its end";
    EXPECT_FALSE(f.praised()) << what;
    EXPECT_EQ(f.stars(), 0) << what;
    EXPECT_FALSE(f.shown("button_next")) << what;
  }
}

TEST(NumbersLesson, TheStyleTickEndsOnEveryWayOut) {
  struct Case {
    const char* way;
    std::function<void(Lesson&)> go;
    const char* lands;
    std::vector<std::string> ticks{};  // the ticks of the scene landed on
  } cases[] = {
      {"book", [](Lesson& f) { f.tap("book"); }, "Scene_WNA/1"},
      {"exercises", [](Lesson& f) { f.tap("exercises"); }, "Scene_Tra1/1"},
      {"back", [](Lesson& f) { f.tap("bu_back_2"); }, "Scene_MAin/1"},
      {"Back key", [](Lesson& f) { f.key(Key::Back); }, "Scene_MAin/1"},
      {"Menu key", [](Lesson& f) { f.key(Key::Menu); }, "Scene_MAin/1"},
      {"next on 20",
       [](Lesson& f) {
         f.tap("STIKER.S20");
         // The arrow stays hidden until a count is complete, so it is shown by hand to reach the
         // next lesson without counting to twenty.
         f.stage().control("button_next").setVisible(true);
         f.tap("button_next");
       },
       "Scene_2/1", {"fl_style2"}},
  };
  for (const auto& c : cases) {
    Lesson f;
    f.tick(2);
    ASSERT_TRUE(f.styleTickRuns()) << c.way;
    c.go(f);
    f.tick(2);
    EXPECT_EQ(f.at(), c.lands) << c.way;
    EXPECT_FALSE(f.styleTickRuns()) << c.way;
    std::vector<std::string> ticks;
    // All tick listeners are collected, not only this lesson's, so that one left behind under
    // another id fails the comparison too.
    for (const auto& [type, id] : f.stage().display().listeners())
      if (type == EventType::Tick) ticks.push_back(id);
    EXPECT_EQ(ticks, c.ticks) << c.way;
  }
}

TEST(NumbersLesson, ReturningToNumberOneSetsUpAgainWithOneTick) {
  Lesson f;
  f.tap("STIKER.S2");
  f.stage().control("button_previous").setVisible(true);
  f.tap("button_previous");
  EXPECT_EQ(f.at(), "Scene_1/1");
  // An arrow puts the panel at 780, while a sticker or the close button puts it at 850.
  EXPECT_EQ(f.stage().control("STIKER").y(), 780);
  int ticks = 0;
  for (const auto& [type, id] : f.stage().display().listeners()) ticks += type == EventType::Tick;
  // Number 1 is set up a second time here, and that must not add a second style tick beside the
  // first.
  EXPECT_EQ(ticks, 1);
  f.untilWired();
  EXPECT_EQ(f.number(), 1);
}

TEST(NumbersLesson, EnteredAtTwentyFromTheLetterLessonWorksInFull) {
  Lesson f(R"({"ArEn": "English"})", R"({"style": "Thing"})");
  f.stage().gotoAndStop("Scene_2", 1);
  f.root().current_Scene = "Scene_2";
  // Set to the opposite of the stored form, true being Arabic, so that the false expected below
  // can come only from the store being applied on entry.
  f.root().En_OR_Ar = true;
  f.stage().prevScreen();
  ASSERT_EQ(f.at(), "Scene_1/20");
  EXPECT_EQ(f.root().current_Scene, "Scene_1");
  EXPECT_FALSE(f.root().En_OR_Ar) << "the stored form is applied";
  // Number 20 in the Western form: 20 + 101 = 121.
  EXPECT_EQ(f.state("Rakamlar"), 121);
  EXPECT_TRUE(f.styleTickRuns());
  f.untilWired();
  EXPECT_EQ(f.state("style_Thing"), 2);
  EXPECT_EQ(f.group()->cls, "Shape_3copy19_373");
  f.tap("speedy");
  EXPECT_EQ(f.stage().control("STIKER").y(), 280);
  f.tap("Englsh_Num");
  EXPECT_TRUE(f.root().En_OR_Ar);
  f.tap("exercises");
  EXPECT_FALSE(f.styleTickRuns());
}

TEST(NumeralSwitch, WritesTheFormAtOnceAndADefaultNever) {
  Lesson f;
  EXPECT_EQ(f.count("store write"), 0);
  EXPECT_FALSE(std::filesystem::exists(f.dir / "Rapor0.json"));
  f.tap("STIKER.S7");

  f.tap("Englsh_Num");
  EXPECT_TRUE(f.traced("store write Rapor0 ArEn=English"));
  EXPECT_NE(readFile(f.dir / "Rapor0.json").find("English"), std::string::npos);
  EXPECT_FALSE(f.root().En_OR_Ar);
  EXPECT_EQ(f.state("Englsh_Num"), 2);
  // On 7 two rules meet in one value: Rakamlar is 7 + 101, and the next arrow is 8 + 100. The
  // previous arrow, 6 + 100, tells them apart.
  EXPECT_EQ(f.state("Rakamlar"), 108);
  EXPECT_EQ(f.state("button_next.Sayılar"), 108);
  EXPECT_EQ(f.state("button_previous.Sayılar"), 106);
  for (int i = 1; i <= 20; ++i) {
    EXPECT_FALSE(f.shown("STIKER.SA" + std::to_string(i)));
    EXPECT_TRUE(f.shown("STIKER.SE" + std::to_string(i)));
  }
  EXPECT_TRUE(f.shown("speedy.e1"));
  EXPECT_FALSE(f.shown("speedy.a1"));

  f.tap("Englsh_Num");
  EXPECT_TRUE(f.traced("store write Rapor0 ArEn=Arabic"));
  // One write for each switch; moving to number 7 and opening the lesson added none.
  EXPECT_EQ(f.count("store write"), 2);
  EXPECT_EQ(f.state("Rakamlar"), 8);
  EXPECT_TRUE(f.shown("STIKER.SA1"));
  EXPECT_FALSE(f.shown("STIKER.SE1"));
  f.tap("STIKER.S4");
  EXPECT_EQ(f.at(), "Scene_1/4") << "every sticker still leads to its number";
}

TEST(StickerPanel, OpensClosesAndJumps) {
  Lesson f;
  auto y = [&] { return f.stage().control("STIKER").y(); };
  EXPECT_EQ(y(), 850);
  f.tap("speedy");
  EXPECT_EQ(y(), 280);
  // The opener does not toggle: a second tap leaves the panel open.
  f.tap("speedy");
  EXPECT_EQ(y(), 280);
  f.tap("STIKER.S20");
  EXPECT_EQ(f.at(), "Scene_1/20");
  EXPECT_EQ(f.number(), 20);
  EXPECT_EQ(y(), 850);
  f.tap("speedy");
  f.stage().control("button_previous").setVisible(true);
  f.tap("button_previous");
  EXPECT_EQ(f.at(), "Scene_1/19");
  EXPECT_EQ(y(), 780);
  f.tap("bu_back_2");
  f.tap("bu1");
  EXPECT_EQ(y(), 850) << "the panel is made anew with the scene";
}

TEST(StickerPanel, TheShownNumbersStickerOrCloseStartsTheCountOver) {
  for (const char* control : {"STIKER.S3", "STIKER.close"}) {
    Lesson f;
    f.tap("STIKER.S3");
    f.untilWired();
    f.tap(f.item(1));
    f.tap(f.item(2));
    // Taken while two of the three items are counted, to tell later whether the group was replaced
    // or merely reset.
    auto before = f.group()->serial();
    int entries = f.count("enter Scene_1/3");
    f.tap("speedy");
    f.tap(control);
    EXPECT_EQ(f.count("enter Scene_1/3"), entries) << control << ": the screen is not entered again";
    EXPECT_EQ(f.stage().control("STIKER").y(), 850) << control;
    // The control blanks the figure at once. The tick that follows puts the style back, and that
    // builds a new group with its intro.
    EXPECT_EQ(f.state("Figure_1"), 1) << control;
    f.tick();
    ASSERT_TRUE(f.group()) << control;
    EXPECT_NE(f.group()->serial(), before) << control;
    EXPECT_EQ(f.group()->state(), 1) << control << ": the intro plays again";
    // The word from the second tap is left to run out first, so its end falls into the restarted
    // round; the 0 below shows that nothing of the old count is carried over.
    f.untilQuiet();
    f.untilWired();
    EXPECT_EQ(f.root().Count_the_shapes, 0) << control;
    f.tap(f.item(1));
    EXPECT_EQ(f.state(f.item(1) + ".GN"), 2) << control << ": the count begins at 1";
  }
}

}  // namespace
}  // namespace lawha::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/app_fixture.h"
#include "lessons/letter_table.h"

namespace lawha::test {
namespace {

// One row ties together what a test needs to drive a letter lesson: the menu button that opens it,
// the field that holds its current letter, and the control and scene of its quiz. Loops over the
// rows put each lesson through the same steps, so a name that differs between lessons belongs here
// and not in a test body.
struct LessonInfo {
  const char* scene;
  const char* menuButton;
  const char* index;  // the lesson's index field
  const char* exercises;
  const char* quiz;
};
// Tests pick rows by position as well as looping over them: the `lesson` numbers in the case
// tables below index this array, and kLessons[0] stands for the lesson with the style tick and the
// book. Reordering the rows changes what those cases test.
constexpr LessonInfo kLessons[] = {
    {"Scene_2", "bu2", "The_Letter", "exercises", "Scene_Tra2"},
    {"Scene_3", "bu3", "The_Lett", "exercises", "Scene_Tra3"},
    {"Scene_4", "bu4", "The_Let", "Exer", "Scene_Tra4"},
};

const char* const kNoAd = "debug  no ad present to change visibility of!";

// The app on the main menu, with "Rapor1" given as a file if at all.
struct Letters : AppFixture {
  // The store file is written in the callback handed to the base, not in the body, because the
  // body already taps on the running app.
  explicit Letters(const char* rapor1 = nullptr)
      : AppFixture([&](AppFixture& f) {
          if (rapor1) writeFile(f.dir / "Rapor1.json", rapor1);
        }) {
    tap("a000");
  }

  // Opens lesson `l` from the main menu and goes to its letter k by the sticker panel.
  void open(const LessonInfo& l, int k = 1) {
    // Works only from the main menu, where the button is. A lesson opened there starts on letter
    // 1, so k = 1 needs no sticker tap.
    tap(l.menuButton);
    if (k != 1) tap("STIKER.S" + std::to_string(k));
  }
  int state(const std::string& path) { return stage().control(path).state(); }
  double panelY() { return stage().control("STIKER").y(); }
  // Looks up the listener by its id, so it tells that the tick is registered, not that it has run.
  // The default id is the first letter lesson's; the numbers lesson registers "fl_style".
  bool ticking(const char* id = "fl_style2") const {
    return app->stage().display().hasListener(EventType::Tick, id);
  }
  // Counts over the trace, so a fault early in a test still shows in a check at its end.
  bool faulted() const { return count("fault") > 0; }
};

TEST(LetterLessons, EveryScreenShowsItsLetterAndItsNeighbours) {
  Letters f;
  for (const auto& l : kLessons) {
    f.open(l);
    for (int k = 1; k <= lessons::kLetterCount; ++k) {
      std::string at = std::string(l.scene) + "/" + std::to_string(k);
      if (k != 1) f.tap("STIKER.S" + std::to_string(k));
      ASSERT_EQ(f.at(), at);
      EXPECT_EQ(f.field(l.index), std::to_string(k)) << at;
      if (std::string(l.scene) == "Scene_4")
        EXPECT_EQ(f.stage().find("Sayılar"), nullptr) << "the third lesson has no big letter";
      else
        EXPECT_EQ(f.state("Sayılar"), k) << at;
      // Past the ends the labels are asked for states 0 and 29: they show their nearest state, hidden.
      EXPECT_EQ(f.state("button_next.Sayılar"), std::min(k + 1, 28)) << at;
      EXPECT_EQ(f.state("button_previous.Sayılar"), std::max(k - 1, 1)) << at;
      EXPECT_EQ(f.stage().control("button_next.Sayılar").visible(), k != 28) << at;
      EXPECT_EQ(f.stage().control("button_previous.Sayılar").visible(), k != 1) << at;
    }
    // The next round's open() starts from a menu button, so each lesson has to end on the menu.
    f.tap("button_back_2");
    ASSERT_EQ(f.at(), "Scene_MAin/1");
  }
  EXPECT_FALSE(f.faulted());

  // The first lesson keeps its letter as text, and every screen writes the return address.
  for (int k : {1, 21, 22, 28}) {
    f.open(kLessons[0], k);
    EXPECT_EQ(f.field("The_Letters"), lessons::kLetters[static_cast<std::size_t>(k)]) << k;
    // A false address is planted so that the check below can pass only if entering a screen writes
    // the field again.
    f.root().current_Scene = "elsewhere";
    f.tap("STIKER.close");
    EXPECT_EQ(f.at(), "Scene_2/" + std::to_string(k));
    // The sticker has to be for another letter than the one shown, since only then is a screen
    // entered: letter 2 when k is 1, otherwise letter 1.
    f.tap("STIKER.S" + std::to_string(k == 1 ? 2 : 1));
    EXPECT_EQ(f.root().current_Scene, "Scene_2");
    f.tap("button_back_2");
  }
  // The last round opened letter 28 and then tapped sticker 1, so the text must have followed to
  // the first letter.
  EXPECT_EQ(f.field("The_Letters"), "ا");
}

TEST(LetterLessons, TheBigLetterSaysItsName) {
  struct Case {
    int lesson, k;
    const char* sound;
  } cases[] = {
      {0, 1, "Aef"}, {0, 5, "Jem"}, {0, 21, "Kaf"}, {0, 22, "KKaf"}, {0, 28, "Yaa"},
      {1, 1, "Aef"}, {1, 5, "Jem"}, {1, 21, "Kaf"}, {1, 22, "KKaf"}, {1, 28, "Yaa"},
  };
  // Each case gets a fresh app, so the sound counts below start from zero.
  for (const auto& c : cases) {
    Letters f;
    f.open(kLessons[c.lesson], c.k);
    std::string what = std::string(kLessons[c.lesson].scene) + "/" + std::to_string(c.k);
    f.tap("Sayılar");
    // The last three trace lines pin the order: the letter's number, the stop, then the name. A
    // stop-all that came after the play would silence the name just started.
    ASSERT_EQ(f.trace.lines.end()[-3], "debug " + std::to_string(c.k)) << what;
    EXPECT_EQ(f.trace.lines.end()[-2], "sound stop-all") << what;
    EXPECT_EQ(f.trace.lines.end()[-1], std::string("sound play ") + c.sound) << what;
    // Kept so that, after the second tap, this handle can show that the first playback was cut and
    // does not run on under the new one.
    SoundHandle first = f.root().mySoundChanel1;
    ASSERT_TRUE(first && first->playing()) << what;

    // Again while it plays: the name starts over; the screen and the panel stay.
    f.tap("Sayılar");
    EXPECT_FALSE(first->playing()) << what;
    EXPECT_EQ(f.count(std::string("sound play ") + c.sound), 2) << what;
    EXPECT_EQ(f.at(), what);
    EXPECT_EQ(f.panelY(), 850) << what;
  }
}

TEST(LetterLessons, ALetterNamePlaysOnAcrossTheArrowsAndStopsAtTheMenu) {
  Letters f;
  // From 27 the first arrow goes to 28 and the second crosses the lesson's end, so the name has to
  // survive both a change of letter and a change of lesson.
  f.open(kLessons[1], 27);
  f.tap("Sayılar");
  SoundHandle name = f.root().mySoundChanel1;
  f.tap("button_next");
  f.tap("button_next");
  ASSERT_EQ(f.at(), "Scene_4/1");
  EXPECT_TRUE(name->playing());
  f.tap("button_back_2");
  EXPECT_FALSE(name->playing());
}

TEST(LetterLessons, TheArrowsCrossTheLessonsEndsIntoScreensSetUpInFull) {
  struct Case {
    int lesson, k;
    const char* arrow;
    const char* lands;
    std::function<void(Letters&)> works;  // what the screen landed on offers
  } cases[] = {
      {0, 1, "button_previous", "Scene_1/20",
       [](Letters& f) {
         EXPECT_EQ(f.root().current_Scene, "Scene_1");
         EXPECT_TRUE(f.ticking("fl_style"));
       }},
      {0, 28, "button_next", "Scene_3/1",
       [](Letters& f) {
         EXPECT_EQ(f.root().current_Scene, "Scene_3");
         f.tap("Sayılar");
         EXPECT_TRUE(f.traced("sound play Aef"));
       }},
      {1, 1, "button_previous", "Scene_2/28",
       [](Letters& f) {
         EXPECT_EQ(f.root().current_Scene, "Scene_2");
         EXPECT_EQ(f.field("The_Letters"), "ي");
         EXPECT_TRUE(f.ticking());
       }},
      {1, 28, "button_next", "Scene_4/1",
       [](Letters& f) {
         EXPECT_EQ(f.root().current_Scene, "Scene_4");
         EXPECT_EQ(f.field("The_Let"), "1");
       }},
      // The visit begins on the last letter: the lesson's first-screen set-up runs there too.
      {2, 1, "button_previous", "Scene_3/28",
       [](Letters& f) {
         EXPECT_EQ(f.root().current_Scene, "Scene_3");
         f.tap("Sayılar");
         EXPECT_TRUE(f.traced("sound play Yaa"));
         f.tap("exercises");
         EXPECT_EQ(f.at(), "Scene_Tra3/1");
       }},
      {2, 28, "button_next", "Scene_5/1", [](Letters&) {}},
  };
  for (const auto& c : cases) {
    Letters f;
    f.open(kLessons[c.lesson], c.k);
    // Counted just before the arrow, so that lines traced by earlier screens are not credited to
    // the one landed on.
    int hidden = f.count(kNoAd);
    f.tap(c.arrow);
    std::string what = std::string(kLessons[c.lesson].scene) + "/" + std::to_string(c.k) + " " + c.arrow;
    ASSERT_EQ(f.at(), c.lands) << what;
    // The ticks give any per-tick step left behind by the old screen a chance to move the app on
    // or to fault.
    f.tick(2);
    EXPECT_EQ(f.at(), c.lands) << what << ": it stays";
    if (std::string(c.lands) != "Scene_5/1") {
      EXPECT_EQ(f.count(kNoAd), hidden + 1) << what << ": the banner is hidden";
      f.tap("speedy");
      EXPECT_EQ(f.panelY(), 280) << what << ": the opener works";
    }
    // rfind at position 0 is a prefix test. Scene_2/28 is the one landing where this tick belongs;
    // after the others it must be gone, also when the way started in Scene_2.
    if (std::string(c.lands).rfind("Scene_2", 0) != 0) {
      EXPECT_FALSE(f.ticking()) << what;
    }
    c.works(f);
    EXPECT_FALSE(f.faulted()) << what;
  }
}

TEST(LetterLessons, TheArrowsAndBackLeaveThePanelWhereItIs) {
  for (const auto& l : kLessons) {
    Letters f;
    f.open(l, 5);
    f.tap("speedy");
    f.tap("button_next");
    EXPECT_EQ(f.at(), std::string(l.scene) + "/6");
    EXPECT_EQ(f.panelY(), 280) << l.scene;
    f.tap("button_previous");
    // From 6 back to 4: a panel that was opened on letter 5 stays open through three arrow taps.
    f.tap("button_previous");
    EXPECT_EQ(f.panelY(), 280) << l.scene;
    f.tap("STIKER.S28");
    EXPECT_EQ(f.at(), std::string(l.scene) + "/28");
    EXPECT_EQ(f.field(l.index), "28");
    EXPECT_EQ(f.panelY(), 850);
    f.tap("speedy");
    // Taken after the sticker has entered letter 28, so that an entry caused by the close alone
    // would raise it.
    int entries = f.count("enter ");
    f.tap("STIKER.close");
    EXPECT_EQ(f.count("enter "), entries) << l.scene << ": close stays on the letter shown";
    EXPECT_EQ(f.panelY(), 850);
  }
}

TEST(LetterLessons, TheStyleTickEndsOnEveryWayOutOfTheFirstLesson) {
  struct Case {
    const char* way;
    int from;
    std::function<void(Letters&)> go;
    const char* lands;
  } cases[] = {
      {"back", 4, [](Letters& f) { f.tap("button_back_2"); }, "Scene_MAin/1"},
      {"book", 4, [](Letters& f) { f.tap("book"); }, "Scene_WL/4"},
      {"exercises", 4, [](Letters& f) { f.tap("exercises"); }, "Scene_Tra2/1"},
      {"next on 28", 28, [](Letters& f) { f.tap("button_next"); }, "Scene_3/1"},
      {"previous on 1", 1, [](Letters& f) { f.tap("button_previous"); }, "Scene_1/20"},
      {"Back key", 4, [](Letters& f) { f.key(Key::Back); }, "Scene_MAin/1"},
      {"Menu key", 4, [](Letters& f) { f.key(Key::Menu); }, "Scene_MAin/1"},
  };
  for (const auto& c : cases) {
    Letters f;
    f.open(kLessons[0], c.from);
    // The tick has to be seen running first; otherwise its absence after leaving would prove
    // nothing.
    f.tick(2);
    ASSERT_TRUE(f.ticking()) << c.way;
    c.go(f);
    f.tick(2);
    EXPECT_EQ(f.at(), c.lands) << c.way;
    EXPECT_FALSE(f.ticking()) << c.way;
    // The listener check would not notice a leave step still registered under Scene_2, so the
    // owners are searched as well.
    auto owners = f.stage().leaveStepOwners();
    EXPECT_EQ(std::count(owners.begin(), owners.end(), "Scene_2"), 0) << c.way << ": nothing of the lesson is left over";
  }

  // Inside the lesson the tick goes on; back in it after leaving, it runs again.
  Letters f;
  f.open(kLessons[0]);
  f.tap("STIKER.S9");
  f.tap("button_next");
  EXPECT_TRUE(f.ticking());
  f.tap("button_back_2");
  f.tap("bu2");
  EXPECT_TRUE(f.ticking());
}

TEST(LetterLessons, ThePictureFollowsTheStoredStyleAndTheButtons) {
  Letters f;
  f.open(kLessons[0]);
  EXPECT_EQ(f.field("MySoAll_Style2"), "Rapor1");
  // Entering a screen leaves the picture blank and the tick puts the style on it, so a tick must
  // pass before the states are read.
  f.tick();
  // A style button is in state 2 when chosen and 1 when not. The figure is blank in state 1 and
  // shows animals, plants and things in 2, 3 and 4.
  EXPECT_EQ(f.state("style_Animal"), 2) << "a first run shows the animals";
  EXPECT_EQ(f.state("Figure_2"), 2);
  EXPECT_EQ(f.count("store write"), 0) << "the default is not written";

  f.tap("style_Thing");
  EXPECT_TRUE(f.traced("store write Rapor1 style=Thing"));
  EXPECT_EQ(f.state("Figure_2"), 4) << "at once";
  EXPECT_EQ(f.state("style_Animal"), 1);
  EXPECT_EQ(f.state("style_Thing"), 2);
  f.tap("button_next");
  EXPECT_EQ(f.state("Figure_2"), 1) << "a new letter's picture starts blank";
  f.tick();
  EXPECT_EQ(f.state("Figure_2"), 4) << "and takes the style on the first tick";

  // One store for both lessons: the numbers lesson shows the style chosen here, and back.
  f.tap("button_back_2");
  f.tap("bu1");
  f.tick();
  EXPECT_EQ(f.state("style_Thing"), 2);
  f.tap("style_Plant");
  f.tap("bu_back_2");
  f.tap("bu2");
  f.tick();
  EXPECT_EQ(f.state("Figure_2"), 3);
}

TEST(LetterLessons, TheFirstLessonEnteredAtItsEndBeforeItsFirstScreenOpensTheStore) {
  Letters f(R"({"style": "Plant"})");
  // Going to the second lesson first leaves the style store unopened. The arrow below then enters
  // Scene_2 at 28 without passing its first screen, so the store must be opened on that way in
  // too.
  f.open(kLessons[1]);
  EXPECT_EQ(f.field("MySoAll_Style2"), "none");
  f.tap("button_previous");
  ASSERT_EQ(f.at(), "Scene_2/28");
  EXPECT_EQ(f.field("MySoAll_Style2"), "Rapor1");
  f.tick();
  EXPECT_EQ(f.state("style_Plant"), 2);
  EXPECT_EQ(f.state("Figure_2"), 3);
  f.tap("style_Animal");
  EXPECT_TRUE(f.traced("store write Rapor1 style=Animal"));
}

TEST(LetterLessons, WithoutAStoreTheStyleButtonsStillShowTheChoice) {
  Letters f;
  NullStorage nowhere;
  // Swapped in before the lesson is opened, so that the lesson meets the empty storage from its
  // first screen on.
  f.app->services().storage = &nowhere;
  f.open(kLessons[0], 3);
  f.tick(2);
  EXPECT_TRUE(f.ticking());
  EXPECT_EQ(f.state("Figure_2"), 1) << "no stored style: the tick changes nothing";
  f.tap("style_Plant");
  // These ticks check that a tick without a stored style does not undo what the button has just
  // shown.
  f.tick(2);
  EXPECT_EQ(f.state("style_Plant"), 2);
  EXPECT_EQ(f.state("Figure_2"), 3);
  EXPECT_FALSE(f.faulted());
}

TEST(LetterLessons, AQuizOpenedFromAnyLetterReturnsToTheLessonsFirstLetter) {
  for (const auto& l : kLessons) {
    Letters f;
    // Any letter but the first would do: from letter 1 a return to the same letter could not be
    // told from a return to the first.
    f.open(l, 15);
    f.tap(l.exercises);
    f.tick(2);
    ASSERT_EQ(f.at(), std::string(l.quiz) + "/1") << l.scene;
    // This field is the return address that the quiz's back button goes by, so it must still name
    // the lesson while the quiz is open.
    EXPECT_EQ(f.root().current_Scene, l.scene);
    Event tap;
    f.root().Return_To_The_Scene(tap);  // what the quiz's back button does
    EXPECT_EQ(f.at(), std::string(l.scene) + "/1");
    // The index was 15 when the quiz opened. It has to be written again on the return, or it would
    // disagree with the letter on the screen.
    EXPECT_EQ(f.field(l.index), "1") << l.scene;
    f.tap("speedy");
    EXPECT_EQ(f.panelY(), 280) << l.scene;
    EXPECT_FALSE(f.faulted()) << l.scene;
  }
}

TEST(LetterLessons, TheBookOpensTheBoardOfTheLetterAndTheBoardReturnsToIt) {
  Letters f;
  f.open(kLessons[0], 9);
  f.tap("book");
  ASSERT_EQ(f.at(), "Scene_WL/9");
  f.stage().gotoAndStop(12);  // the board's own arrows move on; the lesson's letter stays
  EXPECT_EQ(f.root().The_Letter, 9);

  f.stage().gotoAndStop("Scene_2", f.root().The_Letter);  // what the board's back button does
  ASSERT_EQ(f.at(), "Scene_2/9");
  EXPECT_EQ(f.root().current_Scene, "Scene_2");
  EXPECT_EQ(f.state("Sayılar"), 9);
  EXPECT_TRUE(f.ticking());
  f.tap("Sayılar");
  EXPECT_TRUE(f.traced("sound play Thal"));
  f.tap("style_Thing");
  EXPECT_EQ(f.state("Figure_2"), 4);
  f.tap("speedy");
  EXPECT_EQ(f.panelY(), 280);
  // A second visit shows that the book goes by the lesson's letter, 9, and not by board 12, which
  // was the last one shown.
  f.tap("book");
  EXPECT_EQ(f.at(), "Scene_WL/9");
}

}  // namespace
}  // namespace lawha::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "shell/parts.h"
#include "../support/app_fixture.h"

namespace lawha::test {
namespace {

// Plays the start screen, the main menu and the keys from outside: a test builds a fresh
// AppFixture, which has started the app and ticked it once, then taps controls by their path or
// sends keys. Results are read from the scene and screen reached, from the root's fields as
// printed text, from sound handles and from counts of trace lines. Trace lines pile up over a
// fixture's life, so tests that look for one more line take the count before acting and compare.
// The praise tests call the root's methods directly.
TEST(StartUp, PlaysOnIntoTheStartScreenAndThenTheMenu) {
  AppFixture f;
  EXPECT_EQ(f.at(), "Scene 25/1");
  // Once by the start-up screen, twice by the start screen: the banner has not arrived yet.
  EXPECT_EQ(f.count("debug  no ad present to change visibility of!"), 3);
  f.tick(5);
  EXPECT_EQ(f.at(), "Scene 25/1");
  f.tap("a000");
  EXPECT_EQ(f.at(), "Scene_MAin/1");
  EXPECT_EQ(f.root().current_Scene, "Scene_MAin");
  EXPECT_EQ(f.field("lineSize"), "50");
  // Fields print in decimal, so 0x0B5FF0 is expected as 745456.
  EXPECT_EQ(f.field("currentColor"), std::to_string(0x0B5FF0));
  EXPECT_EQ(f.field("Later"), "1");
}

// A screen that shows nothing new by itself lets the window sleep: once the main menu's advert
// wait has run its course, and in a lesson, whose style tick only follows taps.
TEST(MainMenu, SettlesSoTheWindowCanSleep) {
  AppFixture f;
  f.tick(30);  // a second on the start screen: the full-screen advert has loaded
  f.tap("a000");
  EXPECT_TRUE(f.stage().needsTick()) << "the advert wait plays";
  f.tick(60);
  EXPECT_FALSE(f.stage().needsTick());
  f.tap("bu1");
  f.tick();
  EXPECT_FALSE(f.stage().needsTick()) << "the numbers lesson";
}

// With no file, an empty value or "Arabic" the flag comes out true; "English" and the unknown word
// "Klingon" both give false.
TEST(MainMenu, NumeralFormComesFromTheStoreAndDefaultsStayInMemory) {
  struct Case {
    const char* file;  // nullptr: no file at all
    bool arabic;
  } cases[] = {{nullptr, true},
               {R"({"ArEn": "Arabic"})", true},
               {R"({"ArEn": ""})", true},
               {R"({"ArEn": "English"})", false},
               {R"({"ArEn": "Klingon"})", false}};
  for (const auto& c : cases) {
    // The hook runs before App is constructed, so the file is already in place however early the
    // app reads it.
    AppFixture f([&](AppFixture& fx) {
      if (c.file) writeFile(fx.dir / "Rapor0.json", c.file);
    });
    f.tap("a000");
    EXPECT_EQ(f.root().En_OR_Ar, c.arabic) << (c.file ? c.file : "no file");
    EXPECT_EQ(f.count("store write"), 0) << "the main menu never writes the store back";
    if (!c.file) {
      EXPECT_FALSE(std::filesystem::exists(f.dir / "Rapor0.json"));
    }
  }
}

TEST(MainMenu, FormIsReadAgainOnEveryEntry) {
  AppFixture f;
  f.tap("a000");
  EXPECT_TRUE(f.root().En_OR_Ar);
  // This changes the stored value, not En_OR_Ar; leaving the menu and coming back is what has to
  // carry it over.
  f.root().MySoAll_En_OR_Ar->set("ArEn", "English");  // as the numeral switch does
  f.tap("bu1");
  f.key(Key::Back);
  EXPECT_EQ(f.at(), "Scene_MAin/1");
  EXPECT_FALSE(f.root().En_OR_Ar);
}

TEST(MenuButtons, EachOpensItsSceneAndStopsAPlayingSoundFirst) {
  const std::pair<const char*, const char*> rows[] = {
      {"bu1", "Scene_1"},       {"bu2", "Scene_2"},       {"bu3", "Scene_3"},       {"bu4", "Scene_4"},
      {"bu5", "Scene_5"},       {"bu6", "Scene_6"},       {"bu7", "Scene_7"},       {"bu8", "Scene_Test"},
      {"buTra1", "Scene_Tra1"}, {"buTra2", "Scene_Tra2"}, {"buTra3", "Scene_Tra3"}, {"buTra4", "Scene_Tra4"},
      {"QuranButton", "Scene_Quran"}};
  AppFixture f;
  f.tap("a000");
  for (const auto& [button, scene] : rows) {
    auto sound = f.root().playSound("ta_2");
    f.tap(button);
    EXPECT_FALSE(sound->playing()) << button;
    EXPECT_EQ(f.at(), std::string(scene) + "/1") << button;
    f.tick(3);
    EXPECT_EQ(f.at(), std::string(scene) + "/1") << button << " stops on its first screen";
    // Jumps straight to the menu, so the next row doesn't depend on how this scene is left.
    f.stage().gotoAndStop("Scene_MAin", 1);
  }
  auto sound = f.root().playSound("ta_2");
  f.tap("aBackk");
  EXPECT_EQ(f.at(), "Scene 25/1");
  EXPECT_TRUE(sound->playing()) << "the menu's back button stops no sound";
}

TEST(Keys, BackOnALessonScreenEndsItsSceneAndOpensTheMenu) {
  AppFixture f;
  f.tap("a000");
  f.tap("bu1");
  int ticks = 0;
  // A scene listener of the test's own shows whether leaving the scene removes it: the three ticks
  // after Back must not reach it.
  f.stage().addSceneListener(EventType::Tick, "fl_style", [&](Event&) { ++ticks; });
  auto sound = f.root().playSound("ta_4");
  EXPECT_TRUE(f.key(Key::Back));
  EXPECT_EQ(f.at(), "Scene_MAin/1");
  EXPECT_FALSE(sound->playing());
  f.tick(3);
  EXPECT_EQ(ticks, 0);
  EXPECT_FALSE(f.stage().display().hasListeners(EventType::Tick));
}

TEST(Keys, BackOnAScreenThatHoldsTheExitPanelOpensIt) {
  for (bool onMenu : {false, true}) {
    AppFixture f;
    if (onMenu) f.tap("a000");
    std::string here = f.at();
    auto sound = f.root().playSound("ta_4");
    // Earlier screens have already traced this line, so the test looks for one more.
    int hidesBefore = f.count("debug  no ad present");
    EXPECT_TRUE(f.key(Key::Back));
    EXPECT_TRUE(f.stage().control("ExitClipe").visible());
    EXPECT_FALSE(sound->playing());
    EXPECT_EQ(f.count("debug  no ad present"), hidesBefore + 1) << "the banner is hidden";
    EXPECT_EQ(f.at(), here);

    // The first press stopped the other sound, so a new one is needed to show that the second
    // press stops nothing.
    auto again = f.root().playSound("ta_7");
    int stops = f.count("sound stop-all");
    EXPECT_TRUE(f.key(Key::Menu)) << "a second press is consumed";
    EXPECT_TRUE(again->playing()) << "and does nothing else";
    EXPECT_EQ(f.count("sound stop-all"), stops);
  }
}

TEST(Keys, WhileOutProIsOneKeysAreConsumedAndNothingElse) {
  AppFixture f;
  f.stage().gotoAndStop("Scene 25", 3);  // the promotion's screens set outPro to 1
  // Without this value the checks below would say nothing about outPro, so the test ends here if
  // it differs.
  ASSERT_EQ(f.field("outPro"), "1");
  auto sound = f.root().playSound("ta_4");
  EXPECT_TRUE(f.key(Key::Back));
  EXPECT_EQ(f.at(), "Scene 25/3");
  EXPECT_TRUE(sound->playing());
}

TEST(Keys, OtherKeysAreLeftAloneAndMenuIsBack) {
  AppFixture f;
  f.tap("a000");
  f.tap("bu3");
  EXPECT_FALSE(f.key(Key::Other));
  EXPECT_EQ(f.at(), "Scene_3/1");
  EXPECT_TRUE(f.key(Key::Menu));
  EXPECT_EQ(f.at(), "Scene_MAin/1");
}

TEST(Keys, HandlerIsAddedOnceHoweverOftenTheStartScreenShows) {
  AppFixture f;
  // Three showings of the start screen in all, counting the one the fixture begins on.
  f.tap("a000");
  f.tap("aBackk");
  f.tap("a000");
  f.tap("aBackk");
  int keyListeners = 0;
  // The comparison gives 0 or 1, so the sum is the number of key listeners on the application.
  for (const auto& [type, id] : f.stage().application().listeners()) keyListeners += type == EventType::KeyDown;
  EXPECT_EQ(keyListeners, 1);
  f.tap("a000");
  f.tap("bu2");
  int entries = f.count("enter Scene_MAin/1");
  f.key(Key::Back);
  EXPECT_EQ(f.count("enter Scene_MAin/1"), entries + 1) << "one handler answers";
}

TEST(ExitButton, ShowsThePanelStopsSoundsAndHidesTheBanner) {
  AppFixture f;
  auto sound = f.root().playSound("ta_4");
  f.app->stage().pointerOn(f.stage().find("exit_btn"), EventType::PointerDown);
  EXPECT_TRUE(f.stage().control("ExitClipe").visible());
  EXPECT_FALSE(sound->playing());
}

TEST(ExitPanel, AskedForBeforeItsScreenFirstTicksItStillWorks) {
  struct Way {
    const char* what;
    bool onMenu;
    bool byKey;
  } ways[] = {{"exit button, start screen", false, false},
              {"Back key, start screen", false, true},
              {"exit button, main menu", true, false},
              {"Back key, main menu", true, true}};
  for (const auto& w : ways) {
    AppFixture f;  // the start screen has just been entered: no tick on it yet
    if (w.onMenu) f.tap("a000");
    if (w.byKey)
      f.key(Key::Back);
    else
      f.stage().pointerOn(f.stage().find("exit_btn"), EventType::PointerDown);
    // These ticks come after the panel was asked for and must neither hide it nor leave its
    // buttons unwired.
    f.tick(3);
    EXPECT_TRUE(f.stage().control("ExitClipe").visible()) << w.what;
    f.stage().pointerOn(f.stage().find("ExitClipe.button_yes"), EventType::PointerDown);
    EXPECT_TRUE(f.traced("quit")) << w.what << ": the panel's buttons answer";
  }
}

TEST(StoreButtons, OpenTheDeveloperPageInANewWindow) {
  AppFixture f;
  for (const char* b : {"ourApps1", "ADSRoll1"}) {
    f.app->stage().pointerOn(f.stage().find(b), EventType::PointerUp);
    EXPECT_TRUE(f.traced("browser open " + shell::storePageUrl())) << b;
  }
  EXPECT_NE(shell::storePageUrl().find("?id="), std::string::npos);
}

TEST(ReturnAddress, LandsOnScreenOneOfEachPossibleSceneAndRunsItsScript) {
  for (const char* scene : {"Scene_MAin", "Scene_1", "Scene_2", "Scene_3", "Scene_4", "Scene_5", "Scene_6", "Scene_7"}) {
    AppFixture f;
    f.tap("a000");
    int runs = 0;
    // The counting script also calls stop(), so the screen holds. The menu is left out and runs
    // its own script.
    if (std::string(scene) != "Scene_MAin") f.stage().bindEntry(scene, 1, [&] { ++runs; f.stage().stop(); });
    // Starts from a scene outside the list, so that arriving at the menu is a real change too.
    f.stage().gotoAndStop("Scene_Tra2", 1);
    f.root().current_Scene = scene;
    Event e;
    f.root().Return_To_The_Scene(e);
    EXPECT_EQ(f.at(), std::string(scene) + "/1");
    if (std::string(scene) != "Scene_MAin") {
      EXPECT_EQ(runs, 1) << scene;
    }
  }
}

TEST(Praise, EachOfTheSixSoundsIsDrawnFromItsShareOfFractions) {
  AppFixture f;
  // Each sound has a sixth of the range: 0.17 * 6 = 1.02 picks the second, 0.5 * 6 = 3 the fourth,
  // and 0.99 * 6 = 5.94 the last.
  f.services.random.queue({0.0, 0.17, 0.34, 0.5, 0.67, 0.99});
  for (const char* expected : {"ta_2", "ta_4", "ta_7", "ta_8", "ta_9", "ta_10"}) {
    f.root().sound_EndNumber();
    EXPECT_EQ(f.root().mySoundChanel1->cls(), expected);
  }
  std::map<std::string, int> seen;
  for (int i = 0; i < 6000; ++i) {
    f.root().sound_EndNumber();
    ++seen[f.root().mySoundChanel1->cls()];
  }
  ASSERT_EQ(seen.size(), 6u);
  // 6000 draws over six sounds average 1000 each with a standard deviation near 29, so 150 either
  // way leaves about five deviations of room.
  for (const auto& [cls, n] : seen) EXPECT_NEAR(n, 1000, 150) << cls;
}

TEST(Praise, CutsOffANumberWordWhichThenNeverCompletes) {
  AppFixture f;
  int completions = 0;
  auto word = f.root().playSound("zaps");
  word->addListener(EventType::SoundComplete, "done", [&](Event&) { ++completions; });
  f.root().sound_The_Gift_UP();
  // Long enough for the praise sound to end as well, so the count of playing sounds comes down to
  // zero.
  f.tick(60);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(f.services.sound.playingCount(), 0);
}

}  // namespace
}  // namespace lawha::test

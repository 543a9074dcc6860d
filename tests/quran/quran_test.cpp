// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "../support/app_fixture.h"
#include "driver/driver.h"

namespace lawha::test {
namespace {

using Clips = std::vector<std::shared_ptr<DisplayObject>>;

// The eight surahs as the child meets them: the menu button, the markers that fill the gift
// slots, the surah length and the gifts' turns and scale.
struct Row {
  // Also the key that row() searches by, and the surah part of the clip classes that code()
  // builds.
  int number;
  const char* label;
  const char* button;
  std::vector<std::string> slots;  // marker of slot 0, 1, ...
  // Counts the opening formula as verse index 0, so surah 108 with its three further verses has 4.
  // Surah 1 counts 7, as the formula is its own first verse.
  int n;
  std::vector<double> turns;  // by verse index; empty: none turned
  // Applies to both axes of the surah's gifts; rows that leave it out keep 1.
  double scale = 1;
};
const std::vector<Row>& rows() {
  // Built once and kept for the whole run, so the references that row() hands out stay valid.
  static const std::vector<Row> r{
      {1, "الفاتحة", "زرالفاتحة_1182",
       {"position0", "position1", "position2", "position3", "position4", "position5", "position6", "positionBSM"}, 7,
       {-45, 10, 0, -30, 0, 10, 45}},
      {108, "الكوثر", "زرالكوثر_1183", {"position0", "position1", "position3", "position6"}, 4, {}},
      {109, "الكافرون", "زرالكافرون_1184",
       {"position0", "position1", "position2", "position3", "position4", "position5", "position6"}, 7,
       {0, 10, 0, -10, 0, 10, 0}},
      {110, "النصر", "زرالنصر_1185", {"position0", "position1", "position3", "position6"}, 4, {}},
      {111, "المسد", "زرالمسد_1186", {"position0", "position1", "position2", "position3", "position4", "position5"}, 6, {}},
      {112, "الاخلاص", "زرالاخلاص_1187", {"position0", "position1", "position3", "position5", "position6"}, 5,
       {0, 10, 0, -10, 0}},
      {113, "الفلق", "زرالفلق_1188", {"position0", "position1", "position2", "position3", "position5", "position6"}, 6, {},
       0.85},
      {114, "الناس", "زرالناس_1189",
       {"position0", "position1", "position2", "position3", "position4", "position5", "position6"}, 7, {}},
  };
  return r;
}
const Row& row(int number) {
  for (const auto& r : rows())
    if (r.number == number) return r;
  // An unknown number is a mistake in the test itself, so it throws rather than return a row that
  // would mislead.
  throw std::logic_error("no such surah");
}

std::string code(char prefix, int surah, int verse) {
  char s[16];
  // Both numbers are padded to three digits: '_', 112 and 4 give "_112004". That is seven
  // characters and the closing null, well within the buffer.
  std::snprintf(s, sizeof s, "%c%03d%03d", prefix, surah, verse);
  return s;
}
// Verse index 0 is the opening formula, surah 1's first verse.
std::string verseClass(char prefix, int surah, int index) {
  // Index 1 is verse 2 in surah 1 ("_001002") but verse 1 elsewhere ("_112001"), because the
  // formula takes index 0 in both cases.
  if (index == 0) return code(prefix, 1, 1);
  return surah == 1 ? code(prefix, 1, index + 1) : code(prefix, surah, index);
}

// The app on the surah menu.
struct Quran : AppFixture {
  // Leaves the app on Scene_Quran/1, where open() finds the surah buttons. The taps depend on each
  // other, so their order matters.
  Quran() {
    tick();
    tap("a000");
    tap("QuranButton");
  }
  void open(int number) { tap(row(number).button); }

  // Collects the visible root clips whose class starts with the prefix, in the order of
  // rootClips(). The tests rely on that order when they take gifts()[k] as the gift of verse index
  // k.
  Clips shown(const std::string& prefix) {
    Clips out;
    for (const auto& c : stage().rootClips())
      if (c->visible && c->cls.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  // The prefix covers both gift classes, G001001 for the opening formula and G001002 for the other
  // verses.
  Clips gifts() { return shown("G00"); }
  std::shared_ptr<DisplayObject> picture() {
    auto p = shown("P");
    // Null for several pictures as well as for none, so a check that a picture exists also proves
    // that it is the sole one.
    return p.size() == 1 ? p[0] : nullptr;
  }
  int stars() { return static_cast<int>(shown("GroupStars").size()); }
  std::string pictureClass() {
    auto p = picture();
    return p ? p->cls : "none";
  }
  Point marker(const std::string& name) {
    auto m = stage().control(name);
    return {m.x(), m.y()};
  }
  // Hides the fixture's field() and returns a number; std::stoi throws if the text doesn't start
  // with one. Tests that want the text itself call AppFixture::field.
  int field(const std::string& name) { return std::stoi(AppFixture::field(name)); }

  void endVerse() {
    // endNow() must report that a sound was there to end. Running the loop afterwards lets queued
    // work finish, so the caller sees the state that follows the verse.
    ASSERT_TRUE(services.sound.endNow()) << "no verse plays";
    services.loop.runPending();
  }
  // A finger on the middle of a gift, down and up again.
  void press(const std::shared_ptr<DisplayObject>& g) {
    // The middle is taken in the gift's own coordinates and then mapped to the root, so turned and
    // scaled gifts are hit where they are drawn.
    Point p = g->localToRoot({g->width / 2, g->height / 2});
    stage().pointer(EventType::PointerDown, p.x, p.y);
    stage().pointer(EventType::PointerUp, p.x, p.y);
    services.loop.runPending();
  }
  void pressGift(std::size_t k) {
    auto g = gifts();
    // Stops a press on a gift that isn't shown before the index can run past the end of the list.
    ASSERT_LT(k, g.size());
    press(g[k]);
  }
  // What plays now, or "none".
  std::string playing() {
    auto h = services.sound.newestPlaying();
    return h ? h->cls() : "none";
  }
  // Takes a trace length noted earlier as its starting point, so a test can look at the lines of
  // one action without emptying the trace.
  std::vector<std::string> since(std::size_t from, const std::string& prefix) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < trace.lines.size(); ++i)
      if (trace.lines[i].rfind(prefix, 0) == 0) out.push_back(trace.lines[i]);
    return out;
  }
  void recite(int verses) {
    for (int i = 0; i < verses; ++i) endVerse();
  }
};

TEST(SurahReader, EverySurahIsRecitedVerseByVerseToItsStars) {
  for (const auto& r : rows()) {
    SCOPED_TRACE("surah " + std::to_string(r.number));
    Quran f;
    // Noted before the surah opens, because the debug line of verse index 0 is written while it
    // opens.
    std::size_t mark = f.trace.lines.size();
    f.open(r.number);
    Point picAt = f.marker("position0");
    std::vector<std::string> debug;
    for (int i = 0; i < r.n; ++i) {
      SCOPED_TRACE("verse index " + std::to_string(i));
      EXPECT_EQ(f.field("AlAeh"), i);
      EXPECT_EQ(f.playing(), verseClass('_', r.number, i));
      ASSERT_TRUE(f.picture());
      EXPECT_EQ(f.picture()->cls, verseClass('P', r.number, i));
      EXPECT_EQ(f.picture()->x, picAt.x);
      EXPECT_EQ(f.picture()->y, picAt.y);
      auto gifts = f.gifts();
      // One gift is added per verse and the earlier ones stay: after index 2 there are three, and
      // the newest is last.
      ASSERT_EQ(gifts.size(), static_cast<std::size_t>(i + 1));
      const auto& g = gifts.back();
      // Surah 1 shows its first verse with the ordinary gift class; the other surahs use G001001
      // for the formula.
      EXPECT_EQ(g->cls, i == 0 && r.number != 1 ? "G001001" : "G001002");
      // Surah 1 puts its opening formula's gift at the last slot and leaves slot 0 empty.
      const std::string& slot = r.number == 1 && i == 0 ? r.slots.back() : r.slots[static_cast<std::size_t>(i)];
      EXPECT_EQ(g->x, f.marker(slot).x) << slot;
      EXPECT_EQ(g->y, f.marker(slot).y) << slot;
      EXPECT_EQ(g->rotation, r.turns.empty() ? 0 : r.turns[static_cast<std::size_t>(i)]);
      EXPECT_EQ(g->scaleX, r.scale);
      EXPECT_EQ(g->scaleY, r.scale);
      debug.push_back("debug " + std::to_string(r.number) + " " + std::to_string(i));
      f.endVerse();
    }
    EXPECT_FALSE(f.picture());
    EXPECT_EQ(f.stars(), 1);
    EXPECT_EQ(f.shown("GroupStars")[0]->x, picAt.x);
    EXPECT_EQ(f.gifts().size(), static_cast<std::size_t>(r.n));
    // 1000 is the value the field holds once the recitation has ended; the tests below use it as
    // the sign of that state.
    EXPECT_EQ(f.field("AlAeh"), 1000);
    EXPECT_EQ(f.playing(), "none");
    // The space after the number matters: without it, surah 1 would also match lines such as
    // "debug 108 0".
    auto lines = f.since(mark, "debug " + std::to_string(r.number) + " ");
    EXPECT_EQ(lines, debug);
  }
}

TEST(SurahReader, TheSurahScreenFillsItsSlotsFromItsOwnMarkers) {
  Quran f;
  f.open(108);
  EXPECT_EQ(f.field("part_of_Soura"), 1);
  EXPECT_EQ(f.AppFixture::field("pos_GiftX"), "4");
  // The digit is the slot, not the marker. Surah 108 skips position2, so slot 2 takes position3
  // and slot 3 takes position6.
  EXPECT_EQ(f.AppFixture::field("X2"), formatNumber(f.marker("position3").x));
  EXPECT_EQ(f.AppFixture::field("Y3"), formatNumber(f.marker("position6").y));
  f.recite(2);
  f.tap("button_Return3");
  f.open(112);  // another surah through the menu starts afresh with its own slots
  EXPECT_EQ(f.field("AlAeh"), 0);
  EXPECT_EQ(f.AppFixture::field("ArrayGift"), "1");
  EXPECT_EQ(f.AppFixture::field("pos_GiftX"), "5");
  EXPECT_EQ(f.AppFixture::field("X4"), formatNumber(f.marker("position6").x));
  EXPECT_EQ(f.gifts().size(), 1u);
}

TEST(SurahReader, AGiftPressedBeforeTheEndDoesNothing) {
  Quran f;
  f.open(108);
  f.endVerse();
  std::size_t mark = f.trace.lines.size();
  // The recitation is at verse index 1 here. The press must neither start a sound nor move the
  // index, and the next end must lead on to index 2 as usual.
  f.pressGift(0);
  EXPECT_TRUE(f.since(mark, "sound").empty());
  EXPECT_EQ(f.field("AlAeh"), 1);
  EXPECT_EQ(f.pictureClass(), "P108001");
  f.endVerse();
  EXPECT_EQ(f.playing(), "_108002");
}

TEST(SurahReader, AfterTheEndAGiftRecitesFromItsVerseToTheEnd) {
  Quran f;
  f.open(112);
  f.recite(5);
  ASSERT_EQ(f.stars(), 1);
  // Holding the old clip keeps its object alive, so the later comparison can't be fooled by a new
  // clip at the same address.
  auto firstStars = f.shown("GroupStars")[0];
  auto pressed = f.gifts()[2];
  f.pressGift(2);
  EXPECT_TRUE(pressed->asClip()->playing()) << "the pressed gift plays on";
  EXPECT_FALSE(f.gifts()[1]->asClip()->playing());
  EXPECT_EQ(f.playing(), "_112002");
  EXPECT_EQ(f.pictureClass(), "P112002");
  EXPECT_EQ(f.field("AlAeh"), 2);
  EXPECT_EQ(f.stars(), 1) << "the last end's stars stay while the replay goes on";
  // The press started index 2 of five, so three ends follow: to index 3, to index 4 and to the
  // finish.
  f.endVerse();
  EXPECT_EQ(f.pictureClass(), "P112003");
  f.endVerse();
  EXPECT_EQ(f.pictureClass(), "P112004");
  f.endVerse();
  EXPECT_FALSE(f.picture());
  EXPECT_EQ(f.AppFixture::field("ArrayGift"), "5") << "the replayed verses keep no gifts beyond the shown ones";
  EXPECT_EQ(f.gifts().size(), 5u);
  EXPECT_EQ(f.field("AlAeh"), 1000);
  ASSERT_EQ(f.stars(), 1) << "the stars of the earlier end are gone, the new ones show";
  EXPECT_NE(f.shown("GroupStars")[0], firstStars);

  // The last verse's gift recites that verse alone; it ends with stars again.
  f.pressGift(4);
  EXPECT_EQ(f.playing(), "_112004");
  f.endVerse();
  EXPECT_EQ(f.playing(), "none");
  EXPECT_EQ(f.stars(), 1);
  EXPECT_FALSE(f.picture());
}

TEST(SurahReader, APressDuringAReplayStartsOverFromThePressedVerse) {
  Quran f;
  f.open(109);
  f.recite(7);
  f.pressGift(2);
  f.endVerse();
  ASSERT_EQ(f.playing(), "_109003");
  f.pressGift(1);
  EXPECT_EQ(f.playing(), "_109001");
  EXPECT_EQ(f.field("AlAeh"), 1);
  f.endVerse();
  EXPECT_EQ(f.playing(), "_109002");
  // A single sound shows that the replay from verse 2 was dropped and doesn't run on beside the
  // new one.
  EXPECT_EQ(f.services.sound.playingCount(), 1);
}

TEST(SurahReader, AgainStartsOverAtTheOpeningFormulaFromAnyState) {
  struct Case {
    const char* state;
    std::function<void(Quran&)> reach;
  } cases[] = {
      {"reciting", [](Quran& f) { f.recite(2); }},
      {"ended", [](Quran& f) { f.recite(6); }},
      {"replaying", [](Quran& f) { f.recite(6); f.pressGift(3); }},
      {"book", [](Quran& f) { f.tap("B_Book"); }},
      {"book verse", [](Quran& f) { f.tap("B_Book"); f.pressGift(4); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    Quran f;
    f.open(113);
    c.reach(f);
    std::size_t mark = f.trace.lines.size();
    f.tap("B_Agin_part");
    // The exact list fixes the order too: both stops come before the one play, whatever state the
    // surah was in.
    EXPECT_EQ(f.since(mark, "sound"), (std::vector<std::string>{"sound stop-all", "sound stop-all", "sound play _001001"}));
    EXPECT_EQ(f.field("AlAeh"), 0);
    EXPECT_EQ(f.pictureClass(), "P001001");
    EXPECT_EQ(f.gifts().size(), 1u);
    EXPECT_EQ(f.AppFixture::field("ArrayGift"), "1");
    EXPECT_EQ(f.stars(), 0);
    // Only the new recitation goes on, with gifts that no press reaches until its end.
    f.pressGift(0);
    EXPECT_EQ(f.playing(), "_001001");
    // One end must lead to the first verse of surah 113 and to a second gift. Leftovers of the
    // earlier state would show here as another sound or more gifts.
    f.endVerse();
    EXPECT_EQ(f.playing(), "_113001");
    EXPECT_EQ(f.gifts().size(), 2u);
  }
}

TEST(SurahReader, TheBookViewShowsEveryGiftAndAPressRecitesOneVerse) {
  Quran f;
  f.open(113);
  f.recite(2);
  std::size_t mark = f.trace.lines.size();
  f.tap("B_Book");
  EXPECT_EQ(f.services.sound.playingCount(), 0);
  EXPECT_EQ(f.since(mark, "sound play").size(), 0u);
  EXPECT_EQ(f.pictureClass(), "P001001");
  EXPECT_EQ(f.picture()->x, f.marker("position0").x);
  auto gifts = f.gifts();
  ASSERT_EQ(gifts.size(), 6u);
  for (std::size_t i = 0; i < gifts.size(); ++i) EXPECT_EQ(gifts[i]->scaleX, 0.85) << i;
  // The book view writes the same debug lines as a recitation would, but all six come at once and
  // no sound starts.
  EXPECT_EQ(f.since(mark, "debug 113"),
            (std::vector<std::string>{"debug 113 0", "debug 113 1", "debug 113 2", "debug 113 3", "debug 113 4",
                                      "debug 113 5"}));
  EXPECT_EQ(f.field("AlAeh"), 0);

  // A first press recites that verse alone, with its picture; another press replaces it.
  f.pressGift(3);
  EXPECT_EQ(f.playing(), "_113003");
  EXPECT_EQ(f.pictureClass(), "P113003");
  // The field already holds its end value while the verse plays, unlike in a replay, where it
  // holds the verse index.
  EXPECT_EQ(f.field("AlAeh"), 1000);
  f.pressGift(1);
  EXPECT_EQ(f.playing(), "_113001");
  f.endVerse();
  EXPECT_EQ(f.playing(), "none");
  EXPECT_FALSE(f.picture());
  EXPECT_EQ(f.stars(), 0) << "a verse of the book view ends without stars";
  EXPECT_EQ(f.gifts().size(), 6u);

  // Now a press recites from its verse to the end of the surah, and ends with stars.
  mark = f.trace.lines.size();
  f.pressGift(4);
  EXPECT_EQ(f.since(mark, "sound play"), (std::vector<std::string>{"sound play _113004"})) << "started once";
  EXPECT_EQ(f.field("AlAeh"), 4);
  // Index 4 leads on to index 5, the last of six, so a second end is needed to finish.
  f.endVerse();
  EXPECT_EQ(f.playing(), "_113005");
  f.endVerse();
  EXPECT_EQ(f.stars(), 1);
  EXPECT_EQ(f.field("AlAeh"), 1000);
}

TEST(SurahReader, TheFirstSurahsBookViewStartsAtItsFirstVerseWithItsTurns) {
  Quran f;
  f.open(1);
  f.tap("B_Book");
  auto gifts = f.gifts();
  ASSERT_EQ(gifts.size(), 7u);
  // The first gift sits at positionBSM, as it does in the recitation, and not at position0.
  EXPECT_EQ(gifts[0]->x, f.marker("positionBSM").x);
  EXPECT_EQ(gifts[0]->rotation, -45);
  EXPECT_EQ(gifts[6]->rotation, 45);
  f.pressGift(0);  // the turned gift is pressed where it is drawn
  EXPECT_EQ(f.playing(), "_001001");
}

TEST(SurahReader, ASecondBookViewLeavesOneSetOfGiftsEachWithOneHandler) {
  Quran f;
  f.open(114);
  f.tap("B_Book");
  f.tap("B_Book");
  auto gifts = f.gifts();
  EXPECT_EQ(gifts.size(), 7u);
  EXPECT_EQ(f.AppFixture::field("ArrayGift"), "7");
  // Two listeners on a gift would make one press act twice, so the second book view must not add
  // to the first one's handlers.
  for (const auto& g : gifts) EXPECT_EQ(g->listeners().size(), 1u);
  EXPECT_TRUE(f.stage().control("B_Book").has(EventType::Click, "fl_Book114"));
}

TEST(SurahReader, EveryWayOutLeavesNothingAboveTheScreens) {
  struct Case {
    // The cases leave from a running verse, a finished surah, a replay and the book view, since
    // each has its own mix of sounds and clips to clear.
    const char* what;
    std::function<void(Quran&)> reach;
    bool backKey;
  } cases[] = {
      {"return mid-verse", [](Quran& f) { f.recite(1); }, false},
      {"return after the end", [](Quran& f) { f.recite(7); }, false},
      {"return from the book view", [](Quran& f) { f.tap("B_Book"); f.pressGift(2); }, false},
      {"Back key mid-verse", [](Quran& f) { f.recite(3); }, true},
      {"Back key after the end", [](Quran& f) { f.recite(7); }, true},
      {"Back key in a replay", [](Quran& f) { f.recite(7); f.pressGift(5); }, true},
      {"Back key in the book view", [](Quran& f) { f.tap("B_Book"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Quran f;
    f.open(114);
    c.reach(f);
    if (c.backKey)
      f.key(Key::Back);
    else
      f.tap("button_Return3");
    // The two ways out lead to different places: the Back key goes to the main menu, the button to
    // the surah menu.
    EXPECT_EQ(f.at(), c.backKey ? "Scene_MAin/1" : "Scene_Quran/1");
    EXPECT_TRUE(f.stage().rootClips().empty());
    EXPECT_EQ(f.services.sound.playingCount(), 0);
    f.tick(200);  // nothing that was stopped goes on later
    EXPECT_TRUE(f.stage().rootClips().empty());
  }
}

// The trace of a driver script run from a fresh start, one line each.
std::vector<std::string> driverTrace(const std::string& script) {
  // A directory of its own keeps stored settings from reaching the run; it is removed once the
  // driver has returned.
  auto dir = freshDir("quran");
  std::istringstream in(script);
  std::ostringstream out, err;
  // The script is passed through the input stream, for which "-" stands. A failed run prints the
  // driver's error text with the failed check.
  EXPECT_EQ(driverMain({"--headless", "--offline", "--settings-dir", dir.string(), "--script", "-"}, in, out, err), 0)
      << err.str();
  std::filesystem::remove_all(dir);
  std::vector<std::string> lines;
  std::istringstream all(out.str());
  for (std::string l; std::getline(all, l);) lines.push_back(l);
  return lines;
}

// Replays do not pile up: however many came before, a press starts its verse once, and the
// surah keeps one stored gift per verse.
TEST(SurahReader, ReplaysStayBoundedWhateverCameBefore) {
  struct Case {
    const char* what;
    int surah;
    const char* button;
    int verses;
    std::string before;  // after the first recitation's end
    const char* press;   // the gift pressed last
    const char* sound;   // the verse it starts
  };
  std::string replays108, replays114;
  // Verse 3 is the last of surah 108, so one end finishes each replay. From verse 2 of surah 114
  // it takes five, for indexes 2 to 6.
  for (int i = 0; i < 300; ++i) replays108 += "tap child G001002 3\nsound end\n";
  for (int i = 0; i < 100; ++i) replays114 += "tap child G001002 2\nsound end\nsound end\nsound end\nsound end\nsound end\n";
  const Case cases[] = {
      {"after 300 replays of the last verse", 108, "زرالكوثر_1183", 4, replays108, "tap child G001002 3", "_108003"},
      {"after 100 replays from verse 2", 114, "زرالناس_1189", 7, replays114, "tap child G001002 2", "_114002"},
      {"after a verse of the book view ended", 108, "زرالكوثر_1183", 4, "tap B_Book\ntap child G001002 1\nsound end\n",
       "tap child G001002 2", "_108002"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Repeats the steps of the Quran fixture as script lines, then opens the surah. One "sound
    // end" per verse brings the first recitation to its finish.
    std::string script = "tick\ntap a000\ntap QuranButton\ntap " + std::string(c.button) + "\n";
    for (int v = 0; v < c.verses; ++v) script += "sound end\n";
    // Printing AlAeh just before the last press leaves a mark in the output. What the press causes
    // comes after it, however long the earlier replays made the trace.
    script += c.before + "print field AlAeh\n" + c.press + "\nprint field ArrayGift\nprint count G001002\n";
    auto lines = driverTrace(script);
    auto mark = std::find(lines.begin(), lines.end(), "field AlAeh=1000");
    ASSERT_NE(mark, lines.end());
    std::vector<std::string> after(mark + 1, lines.end());
    EXPECT_EQ(std::count(after.begin(), after.end(), "sound play " + std::string(c.sound)), 1);
    // The count above finds the expected verse once; this one rules out any other sound started by
    // the same press.
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const std::string& l) { return l.rfind("sound play", 0) == 0; }),
              1);
    EXPECT_EQ(std::count(after.begin(), after.end(), "field ArrayGift=" + std::to_string(c.verses)), 1);
    // One less than the verses, because the opening formula's gift has the class G001001. Surah
    // 108 stores 4 gifts and shows 3 of this class.
    EXPECT_EQ(std::count(after.begin(), after.end(), "count G001002=" + std::to_string(c.verses - 1)), 1);
  }
}

TEST(SurahMenu, ItsButtonsOpenTheirSurahsAndItsBackButtonTheMainMenu) {
  Quran f;
  // One app goes through all the surahs in turn, so anything left over from one would show up in
  // the next.
  for (const auto& r : rows()) {
    f.open(r.number);
    EXPECT_EQ(f.stage().currentLabel().value_or(""), r.label);
    EXPECT_EQ(f.field("AlSoura"), r.number);
    // The first sound is the same for all rows: each surah opens with the formula, whose clip is
    // surah 1's first verse.
    EXPECT_EQ(f.playing(), "_001001");
    f.tap("button_Return3");
    EXPECT_EQ(f.at(), "Scene_Quran/1");
  }
  f.tap("ToBackButton");
  EXPECT_EQ(f.at(), "Scene_MAin/1");
  f.tap("QuranButton");
  // A second visit checks that the button still works after the menu was left and entered again.
  f.tap("ToBackButton");
  EXPECT_EQ(f.at(), "Scene_MAin/1");
}

TEST(SurahContent, AScreenWithoutAMarkerItsSurahReadsIsRefused) {
  RecordingTrace trace;
  content::Content c = content::embedded();
  // Drops position3 from screen 9 alone, before the services and the app are built from the
  // changed content.
  std::erase_if(c.placements, [](const content::Placement& p) { return p.scene == "Scene_Quran" && p.first == 9 && p.name == "position3"; });
  HeadlessServices hs(c, trace);
  App app(c, hs.services(), trace);
  auto errors = app.validate();
  // Exactly one error shows that the rest of the wiring still passes; the text must name both the
  // screen and the marker.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Scene_Quran/9 wires position3"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace lawha::test

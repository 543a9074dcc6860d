// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../support/app_fixture.h"
#include "quizzes/question.h"

namespace lawha::test {
namespace {

// Indexed by a question's place less one: place 2 is kFigures[1].
const char* const kFigures[3] = {"Figure_1", "Figure_2", "Figure_3"};
// The screen on which each of the four parts starts; a part holds three questions, so run() checks
// its position here after every third answer.
constexpr int kParts[4] = {1, 10, 20, 30};
// The trailing space is part of the line, so a score of 3 is traced as kScoreLine + "3".
const std::string kScoreLine = "debug The_total_score.............................. ";

// The app with the test opened from the main menu.
struct TheTest : AppFixture {
  TheTest() {
    tap("a000");
    tap("bu8");
  }

  // The question posed, as the answer clips carry it; 0 where none is.
  int rightPlace() {
    // The question is read off Figure_1 whichever figure is right. A missing clip and a clip
    // without a Question both give 0.
    auto o = stage().find(kFigures[0]);
    auto q = o ? o->attached<quizzes::Question>() : nullptr;
    return q ? q->place : 0;
  }
  // Figure_1 serves as the wrong clip unless the right place is 1, and then Figure_2 does.
  std::string wrongClip() { return kFigures[rightPlace() == 1 ? 1 : 0]; }
  // Answers one question after `wrong` wrong taps.
  void answer(int wrong) {
    for (int t = 0; t < wrong; ++t) tap(wrongClip());
    // Needs a posed question: with place 0 the index would be -1.
    tap(kFigures[rightPlace() - 1]);
  }
  // Runs the four parts, question q (0..11) answered after wrongTaps(q) wrong taps, and stops on
  // the first result screen.
  void run(const std::function<int(int)>& wrongTaps) {
    // A failed ASSERT returns from run() alone. The calling test is marked as failed but still
    // goes on with its next line.
    for (int part = 0; part < 4; ++part) {
      ASSERT_EQ(at(), "Scene_Test/" + std::to_string(kParts[part]));
      for (int n = 0; n < 3; ++n) {
        answer(wrongTaps(part * 3 + n));
        tap("button_next");
      }
    }
    ASSERT_EQ(at(), "Scene_Test/40");
  }
  // Stops as soon as the current screen is the wanted one or a later one. The limit of 100 ticks
  // keeps a timeline that stands still from hanging the test.
  void tickTo(int screen) {
    for (int i = 0; i < 100 && stage().currentScreen() < screen; ++i) tick();
  }
  // Gives -1 for a missing or untinted object, which keeps that case apart from 0, a lit star, and
  // 1, a dark one.
  double tint(const std::string& path) {
    auto o = stage().find(path);
    return o && o->tinted ? o->tint->strength : -1;
  }
  int score() { return std::stoi(field("The_total_score")); }
  std::vector<std::string> lit() {
    std::vector<std::string> out;
    for (int k = 1; k <= 5; ++k)
      if (tint("star" + std::to_string(k)) == 0) out.push_back("star" + std::to_string(k));
    return out;
  }
};

// Twelve questions at 3 points make 36 the highest score, and more than three wrong taps cost no
// more than three. With q % 3 wrong taps a part gives 3 + 2 + 1 = 6, so four parts give 24.
TEST(TestParts, EachQuestionIsWorthThreeLessItsWrongTaps) {
  struct Case {
    const char* what;
    std::function<int(int)> wrongTaps;
    int score;
  } cases[] = {
      {"all right at once", [](int) { return 0; }, 36},
      {"three wrong taps each", [](int) { return 3; }, 0},
      {"five wrong taps each", [](int) { return 5; }, 0},
      {"one and two wrong taps", [](int q) { return q % 3; }, 24},
  };
  for (const auto& c : cases) {
    TheTest f;
    int taps = 0;
    // run() asks for the wrong taps once per question, so the sum taken here is the number of
    // answer taps: the wrong ones plus the right one. For q % 3 that is 12 + 12 = 24.
    f.run([&](int q) {
      taps += c.wrongTaps(q) + 1;
      return c.wrongTaps(q);
    });
    EXPECT_EQ(f.score(), c.score) << c.what;
    EXPECT_EQ(f.count(kScoreLine), taps) << c.what << ": a score line after every answer tap";
    EXPECT_EQ(f.field("Current_choice"), "3") << c.what;
  }
}

TEST(TestParts, WrongTapsLowerTheWorthToZeroAndTheLineFollowsEveryTap) {
  TheTest f;
  f.trace.lines.clear();
  std::vector<std::string> worth;
  for (int t = 1; t <= 4; ++t) {
    f.tap(f.wrongClip());
    worth.push_back(f.field("Current_choice"));
    EXPECT_EQ(f.trace.lines.back(), kScoreLine + "0") << t;
  }
  // The fourth wrong tap finds the worth at 0 already and must leave it there.
  EXPECT_EQ(worth, (std::vector<std::string>{"2", "1", "0", "0"}));
  EXPECT_EQ(f.field("counTest"), "0");
  f.tap(kFigures[f.rightPlace() - 1]);
  EXPECT_EQ(f.trace.lines.back(), kScoreLine + "0");
  EXPECT_EQ(f.field("counTest"), "1") << "a right answer worth nothing still counts";
  f.tap("button_next");
  EXPECT_EQ(f.field("Current_choice"), "3") << "each question is worth 3 again";
  f.tap(kFigures[f.rightPlace() - 1]);
  EXPECT_EQ(f.trace.lines.back(), kScoreLine + "3");
}

TEST(TestParts, PartsAdvanceWithTheirOwnControlsAndNoStarStep) {
  TheTest f;
  for (int part = 0; part < 4; ++part) {
    std::string at = "part " + std::to_string(part + 1);
    ASSERT_EQ(f.at(), "Scene_Test/" + std::to_string(kParts[part])) << at;
    // Kept from before the part changes, to compare with the button of the same name in the next
    // part.
    auto next = f.stage().find("button_next");
    for (int n = 1; n <= 3; ++n) {
      f.answer(0);
      for (int s = 1; s <= 5; ++s)
        EXPECT_EQ(f.tint("STAR" + std::to_string(s)), part < 3 ? 1 : -1) << at << ": the stars stay dark";
      // The third question's Next tap waits until the trace is emptied below, so that the sound
      // count covers that tap alone.
      if (n < 3) f.tap("button_next");
    }
    f.trace.lines.clear();
    f.tap("button_next");
    if (part < 3) {
      // The next part's first question is posed at once, on controls of its own.
      EXPECT_EQ(f.at(), "Scene_Test/" + std::to_string(kParts[part + 1])) << at;
      EXPECT_NE(f.stage().find("button_next"), next) << at;
      EXPECT_EQ(f.count("sound play "), 1) << at;
      EXPECT_NE(f.rightPlace(), 0) << at;
    }
  }
  EXPECT_EQ(f.field("alf1Test"), "1");
  EXPECT_EQ(f.field("Co1Test"), "none") << "the results make their tints on screen 66";
  // The last test part writes no item lines: only the score lines.
  int debug = 0;
  // rfind with position 0 is a prefix test, and its result adds 0 or 1. The trace was last emptied
  // just before the final Next tap, so the lines looked at start there.
  for (const auto& l : f.trace.lines) debug += l.rfind("debug ", 0) == 0;
  EXPECT_EQ(debug, 0);
}

TEST(TestParts, BackingOutAndOpeningAgainStartsAtPartOneWithNoScore) {
  TheTest f;
  f.run([](int) { return 0; });  // a whole test first, so the fields hold values
  f.tap("a000");                 // nothing there: the results still play on
  f.tickTo(83);
  f.tap("ToBackButton");
  ASSERT_EQ(f.at(), "Scene_MAin/1");
  f.tap("bu8");
  // Six answers finish the first two parts and lead to screen 20.
  for (int q = 0; q < 6; ++q) {
    f.answer(0);
    f.tap("button_next");
  }
  ASSERT_EQ(f.at(), "Scene_Test/20");
  f.answer(0);
  f.tap("button_back_2");
  ASSERT_EQ(f.at(), "Scene_MAin/1");
  f.tap("bu8");
  EXPECT_EQ(f.at(), "Scene_Test/1");
  EXPECT_EQ(f.score(), 0);
  EXPECT_EQ(f.field("counTest"), "0");
  EXPECT_EQ(f.field("Current_choice"), "3");
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(f.tint("STAR" + std::to_string(s)), 1) << s;
  f.tap("ToBackButton");
  EXPECT_EQ(f.at(), "Scene_MAin/1");
}

TEST(TestResults, TheScoreLightsStarsOneScreenAtATime) {
  struct Case {
    int score;
    int lit;
  } cases[] = {{0, 1}, {5, 1}, {6, 2}, {12, 2}, {13, 3}, {19, 3}, {20, 4}, {26, 4}, {27, 5}, {36, 5}};
  for (const auto& c : cases) {
    TheTest f;
    // Question q gives what is left of the score, at most 3.
    f.run([&](int q) { return 3 - std::clamp(c.score - 3 * q, 0, 3); });
    ASSERT_EQ(f.score(), c.score);
    std::string at = "score " + std::to_string(c.score);
    f.tickTo(65);
    EXPECT_EQ(f.at(), "Scene_Test/65") << at << ": one screen a frame";
    f.tick();
    auto first = f.stage().find("star1");
    EXPECT_EQ(f.lit(), std::vector<std::string>{"star1"}) << at << ": all dark on 66, then the first lit";
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(f.tint("star" + std::to_string(k)), 1) << at;
    struct Step {
      int screen, star, threshold;
    } steps[] = {{69, 2, 6}, {73, 3, 13}, {78, 4, 20}, {83, 5, 27}};
    for (const auto& s : steps) {
      // Halting one screen early shows the star still dark, which ties its change to the exact
      // screen. A score of 13 lights star 3 on 73 (13 >= 13) but leaves star 4 dark on 78 (13 <
      // 20).
      f.tickTo(s.screen - 1);
      EXPECT_EQ(f.tint("star" + std::to_string(s.star)), 1) << at << " before " << s.screen;
      f.tick();
      EXPECT_EQ(f.tint("star" + std::to_string(s.star)), c.score >= s.threshold ? 0 : 1) << at << " on " << s.screen;
    }
    EXPECT_EQ(f.lit().size(), static_cast<std::size_t>(c.lit)) << at;
    EXPECT_EQ(f.stage().find("star1"), first) << at << ": the stars live on over the result screens";
    f.tick(5);
    EXPECT_EQ(f.at(), "Scene_Test/83") << at << ": the results stop on their last screen";
    f.trace.lines.clear();
    f.tap("ToBackButton");
    EXPECT_EQ(f.at(), "Scene_MAin/1") << at;
    EXPECT_EQ(f.trace.lines.front(), "enter Scene_Test/100") << at;
    EXPECT_EQ(f.trace.lines.at(1), "enter Scene_MAin/1") << at << ": screen 100 writes nothing";
  }
}

TEST(TestResults, TheBackKeyDuringThePlayOnEndsTheResults) {
  TheTest f;
  f.run([](int) { return 0; });
  f.tickTo(70);
  // Screen 70 comes after star 2's screen, 69, and before star 3's, 73, so even a full score shows
  // two stars here.
  EXPECT_EQ(f.lit().size(), 2u);
  f.key(Key::Back);
  ASSERT_EQ(f.at(), "Scene_MAin/1");
  f.trace.lines.clear();
  // Thirteen ticks would take the results from 70 to their last screen, 83, so 30 are enough to
  // expose a timeline that still runs.
  f.tick(30);
  EXPECT_EQ(f.at(), "Scene_MAin/1");
  EXPECT_EQ(f.count("enter "), 0) << "no later result screen runs";
}

TEST(TestResults, TheDispatchScreenLeadsToWhicheverSceneTheReturnAddressNames) {
  for (const char* scene : {"Scene_MAin", "Scene_1", "Scene_7"}) {
    TheTest f;
    // Must be set before the jump: screen 100 moves on within the gotoAndStop call, and the next
    // line already expects the target scene.
    f.root().current_Scene = scene;
    f.trace.lines.clear();
    f.stage().gotoAndStop("Scene_Test", 100);
    EXPECT_EQ(f.at(), std::string(scene) + "/1");
    ASSERT_FALSE(f.trace.lines.empty());
    EXPECT_EQ(f.trace.lines[0], "enter Scene_Test/100");
    for (const auto& l : f.trace.lines) {
      // Lines after the target's own entry belong to that scene, which may write debug lines, so
      // the check ends here.
      if (l == "enter " + std::string(scene) + "/1") break;
      EXPECT_NE(l.rfind("debug", 0), 0u) << scene << ": screen 100 writes nothing";
    }
  }
}

}  // namespace
}  // namespace lawha::test

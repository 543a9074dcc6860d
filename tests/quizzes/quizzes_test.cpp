// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "../support/app_fixture.h"
#include "quizzes/question.h"

namespace lawha::test {
namespace {

// One quiz: how it is reached and what its fields are called.
struct QuizInfo {
  const char* scene;
  const char* counter;
  const char* back;
  int limit;
  const char* star;  // the prefix of its tint strengths
};
constexpr QuizInfo kTra1{"Scene_Tra1", "coun", "ToBackButton", 20, "alf"};
constexpr QuizInfo kTra2{"Scene_Tra2", "count", "button_back_2", 20, "alph"};
constexpr QuizInfo kTra3{"Scene_Tra3", "Count", "button_back_2", 20, "Alph"};
constexpr QuizInfo kTra4{"Scene_Tra4", "cou", "button_back_2", 20, "alphae"};
constexpr QuizInfo kTra5{"Scene_Tra5", "Count5", "button_back_2", 5, "Alphs"};
constexpr QuizInfo kTra6{"Scene_Tra6", "CountG", "button_back_2", 20, "AlphG"};
constexpr QuizInfo kTra7{"Scene_Tra7", "CountH", "button_back_2", 20, "AlphH"};
constexpr QuizInfo kTra8{"Scene_Tra8", "CountP", "button_back_2", 20, "AlphP"};
constexpr std::array<QuizInfo, 8> kQuizzes{kTra1, kTra2, kTra3, kTra4, kTra5, kTra6, kTra7, kTra8};

const char* const kFigures[3] = {"Figure_1", "Figure_2", "Figure_3"};

// The app on the main menu.
struct Quiz : AppFixture {
  Quiz() { tap("a000"); }

  // Opens a quiz as its board or lesson does (the return address already written), its first
  // question drawn from `draws`.
  void open(const QuizInfo& q, std::vector<double> draws = {}, const char* from = nullptr) {
    if (from) root().current_Scene = from;
    services.random.queue(std::move(draws));
    stage().gotoAndPlay(q.scene, 1);
  }
  int state(const std::string& path) { return stage().control(path).state(); }
  bool shown(const std::string& path) { return stage().control(path).visible(); }
  double tint(const std::string& path) {
    auto o = stage().find(path);
    return o && o->tinted ? o->tint->strength : -1;
  }
  std::string lastSound() const {
    for (auto it = trace.lines.rbegin(); it != trace.lines.rend(); ++it)
      if (it->rfind("sound play ", 0) == 0) return it->substr(11);
    return "";
  }
  std::vector<std::string> listeners(const std::string& path) {
    std::vector<std::string> out;
    if (auto o = stage().find(path))
      for (const auto& [type, id] : o->listeners()) out.push_back(id);
    return out;
  }
  // The place (1..3) whose clip holds this question's right-answer handler; 0 when none does.
  // The question posed, as the answer clips carry it; 0 where none is.
  int rightPlace() {
    auto o = stage().find(kFigures[0]);
    auto q = o ? o->attached<quizzes::Question>() : nullptr;
    return q ? q->place : 0;
  }
  int wrongPlace() {
    int p = rightPlace();
    return p == 1 ? 2 : 1;
  }
  int clips(const std::string& cls) {
    int n = 0;
    for (const auto& c : stage().rootClips()) n += c->cls == cls;
    return n;
  }
  void answerRight() { tap(kFigures[rightPlace() - 1]); }
};

// The strength each star should show after n right answers of a quiz of `limit` questions:
// every star stands for limit/5 answers, and goes from dark (1) to clear (0) in equal steps.
double expectedStar(int limit, int n, int star) {
  const int per = limit / 5;
  const int done = std::clamp(n - (star - 1) * per, 0, per);
  return 1.0 - static_cast<double>(done) / per;
}

TEST(ChoiceQuiz, EachBankPosesItsPinnedQuestion) {
  struct Case {
    QuizInfo quiz;
    std::vector<double> draws;
    std::array<int, 3> states;
    int place;
    const char* sound;
    int character;  // the prompt clip's state; 1 for the cries, which never set it
  } cases[] = {
      // r = 30 (number 10), wrong 2 and 18, right on Figure_2.
      {kTra1, {0.5, 0.1, 0.9, 0.4}, {3, 11, 19}, 2, "WNumber_10", 30},
      // r = 14, wrong 3 and 26, variants 0, 1, 2 of the three clips.
      {kTra2, {0.5, 0.1, 0.9, 0.0, 0.5, 0.99, 0.4}, {7, 41, 78}, 2, "Sad", 14},
      // Item 45 is in the run of letter 15.
      {kTra3, {0.5, 0.1, 0.9, 0.4}, {9, 45, 81}, 2, "Dad", 45},
      // Item 41 is form 2 of letter 14: the three forms in order, right on its form.
      {kTra4, {0.5}, {40, 41, 42}, 2, "Alpha14_2", 41},
      {kTra5, {0.5, 0.1, 0.9, 0.4}, {3, 11, 20}, 2, "Chimpanzee", 1},
      {kTra6, {0.5, 0.1, 0.9, 0.4}, {3, 11, 20}, 2, "Chimpanz", 11},
      // Yellow in variant 1 (state 8), wrong blue variant 2 (3) and purple variant 0 (22).
      {kTra7, {0.5, 0.25, 0.9, 0.05, 0.75, 0.1, 0.4}, {3, 8, 22}, 2, "Yellow", 3},
      {kTra8, {0.5, 0.1, 0.9, 0.4}, {3, 15, 27}, 2, "plant15", 15},
      // Redrawn whole: the first wrong number meets the right one (10), the second the first.
      {kTra1, {0.5, 0.5, 0.1, 0.1, 0.9, 0.99}, {3, 19, 11}, 3, "WNumber_10", 30},
      // A fraction of exactly 0 still gives item 1, and the right answer can land first.
      {kTra6, {0.0, 0.1, 0.9, 0.0}, {1, 3, 20}, 1, "asad", 1},
  };
  for (const auto& c : cases) {
    Quiz f;
    f.open(c.quiz, c.draws, "Scene_MAin");
    std::string at = std::string(c.quiz.scene) + " " + c.sound;
    ASSERT_EQ(f.at(), std::string(c.quiz.scene) + "/1") << at;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.state(kFigures[i]), c.states[static_cast<std::size_t>(i)]) << at << " " << i;
    EXPECT_EQ(f.rightPlace(), c.place) << at;
    EXPECT_EQ(f.lastSound(), c.sound) << at;
    EXPECT_EQ(f.state("character"), c.character) << at;
    EXPECT_EQ(f.field(c.quiz.counter), "0") << at;
    EXPECT_FALSE(f.shown("button_next")) << at;
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(f.tint("STAR" + std::to_string(s)), 1) << at << " star " << s;
    EXPECT_EQ(f.count("fault"), 0) << at;
  }
}

TEST(ChoiceQuiz, NumbersShowInTheFormOfTheMomentAndKeepTheirValues) {
  Quiz f;
  f.root().En_OR_Ar = false;
  f.open(kTra1, {0.5, 0.1, 0.9, 0.4}, "Scene_MAin");
  EXPECT_EQ(f.state("Figure_1"), 103);
  EXPECT_EQ(f.state("Figure_2"), 111);
  EXPECT_EQ(f.state("Figure_3"), 119);
  EXPECT_EQ(f.field("RR1") + f.field("RR2") + f.field("RR3"), "21018");
  EXPECT_EQ(f.field("correct_charac") + "/" + f.field("wrong_charac_1") + "/" + f.field("wrong_charac_2"), "30/2/18");
  EXPECT_EQ(f.field("MyArry").substr(0, 13), "0,1,1,1,2,2,2");
  // Read afresh for the next question.
  f.answerRight();
  f.root().En_OR_Ar = true;
  f.services.random.queue({0.0, 0.5, 0.99, 0.0});
  f.tap("button_next");
  EXPECT_EQ(f.state("Figure_1"), 2);  // number 1, right on the first clip
  EXPECT_EQ(f.state("Figure_2"), 11);
  EXPECT_EQ(f.state("Figure_3"), 21);
}

TEST(ChoiceQuiz, EveryBankFillsItsStarsAndEndsAtTheScratchCard) {
  for (const auto& q : kQuizzes) {
    Quiz f;
    f.open(q, {}, "Scene_MAin");
    for (int n = 1; n <= q.limit; ++n) {
      std::string at = std::string(q.scene) + " answer " + std::to_string(n);
      ASSERT_NE(f.rightPlace(), 0) << at;
      f.answerRight();
      EXPECT_EQ(f.field(q.counter), std::to_string(n)) << at;
      EXPECT_TRUE(f.shown("button_next")) << at;
      for (int s = 1; s <= 5; ++s) {
        double want = expectedStar(q.limit, n, s);
        EXPECT_EQ(f.tint("STAR" + std::to_string(s)), want) << at << " star " << s;
        EXPECT_EQ(f.field(q.star + std::to_string(s)), formatNumber(want)) << at << " star " << s;
      }
      if (n == q.limit) break;
      f.tap("button_next");
      ASSERT_EQ(f.at(), std::string(q.scene) + "/1") << at;
      EXPECT_FALSE(f.shown("button_next")) << at;
    }
    f.trace.lines.clear();
    f.tap("button_next");
    // The card's first screen sets it up and moves on to the picture drawn.
    EXPECT_TRUE(f.traced("enter Scene_photos/1")) << q.scene;
    EXPECT_EQ(f.stage().currentScene(), "Scene_photos") << q.scene;
    EXPECT_EQ(f.count("sound stop-all"), 0) << q.scene << ": the last praise plays on";
    EXPECT_EQ(f.field(q.counter), std::to_string(q.limit)) << q.scene;
  }
}

TEST(ChoiceQuiz, AWrongTapOnlySoundsAndMarksAndTheRightOneStillCounts) {
  for (const auto& q : kQuizzes) {
    Quiz f;
    f.open(q, {}, "Scene_MAin");
    std::string wrong = kFigures[f.wrongPlace() - 1];
    std::array<int, 3> states{f.state("Figure_1"), f.state("Figure_2"), f.state("Figure_3")};
    auto before = f.listeners(wrong);
    for (int t = 1; t <= 3; ++t) {
      f.trace.lines.clear();
      f.tap(wrong);
      EXPECT_EQ(f.trace.lines, (std::vector<std::string>{"sound stop-all", "sound play zapspla"})) << q.scene;
      EXPECT_EQ(f.clips("SadStar"), t) << q.scene;
    }
    EXPECT_EQ(f.field(q.counter), "0") << q.scene;
    EXPECT_FALSE(f.shown("button_next")) << q.scene;
    EXPECT_EQ(f.tint("STAR1"), 1) << q.scene;
    EXPECT_EQ(f.listeners(wrong), before) << q.scene;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.state(kFigures[i]), states[static_cast<std::size_t>(i)]) << q.scene;
    f.answerRight();
    EXPECT_EQ(f.field(q.counter), "1") << q.scene;
    EXPECT_EQ(f.clips("GroupStarsSMAIL"), 1) << q.scene;
  }
}

TEST(ChoiceQuiz, AfterTheRightTapTheClipsDoNothingUntilTheNextQuestion) {
  Quiz f;
  f.open(kTra2, {}, "Scene_MAin");
  std::string first = f.listeners(kFigures[f.rightPlace() - 1]).front();
  f.answerRight();
  for (const char* fig : kFigures) EXPECT_TRUE(f.listeners(fig).empty()) << fig;
  f.trace.lines.clear();
  for (const char* fig : kFigures) f.tap(fig);
  EXPECT_TRUE(f.trace.lines.empty());
  EXPECT_EQ(f.field("count"), "1");
  EXPECT_EQ(f.clips("GroupStarsSMAIL"), 1);
  EXPECT_EQ(f.clips("SadStar"), 0);
  // The next question comes with a pair of its own.
  f.tap("button_next");
  std::string second = f.listeners(kFigures[f.rightPlace() - 1]).front();
  EXPECT_NE(first, second);
  int handlers = 0;
  for (const char* fig : kFigures) handlers += static_cast<int>(f.listeners(fig).size());
  EXPECT_EQ(handlers, 3);
}

TEST(ChoiceQuiz, EnteringAgainInMidQuizStartsFresh) {
  for (const auto& q : {kTra1, kTra5, kTra7}) {
    Quiz f;
    f.open(q, {}, "Scene_MAin");
    for (int n = 0; n < 3; ++n) {
      f.answerRight();
      f.tap("button_next");
    }
    f.tap(kFigures[f.wrongPlace() - 1]);
    f.tap(q.back);
    ASSERT_EQ(f.at(), "Scene_MAin/1");
    f.open(q);
    EXPECT_EQ(f.field(q.counter), "0") << q.scene;
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(f.tint("STAR" + std::to_string(s)), 1) << q.scene;
    EXPECT_FALSE(f.shown("button_next")) << q.scene;
    int handlers = 0;
    for (const char* fig : kFigures) handlers += static_cast<int>(f.listeners(fig).size());
    EXPECT_EQ(handlers, 3) << q.scene;
    EXPECT_NE(f.rightPlace(), 0) << q.scene;
  }
}

TEST(ChoiceQuiz, BackLeadsToScreenOneOfTheReturnAddress) {
  struct Case {
    const char* opener;  // the menu's, a lesson's or a board's control that opens the quiz
    const char* lesson;  // the menu button of the lesson or board to open first, if any
    const char* later;   // what takes the lesson or board to a later screen first
    QuizInfo quiz;
    const char* returnTo;
  } cases[] = {
      {"buTra1", nullptr, nullptr, kTra1, "Scene_MAin"},       {"buTra4", nullptr, nullptr, kTra4, "Scene_MAin"},
      {"exercises", "bu1", "STIKER.S5", kTra1, "Scene_1"},     {"exercises", "bu2", "STIKER.S5", kTra2, "Scene_2"},
      {"exercises", "bu3", "STIKER.S5", kTra3, "Scene_3"},     {"Exer", "bu4", "STIKER.S5", kTra4, "Scene_4"},
      {"exercises", "bu5", "BA_3", kTra5, "Scene_5"},          {"exercises2", "bu5", "BA_3", kTra6, "Scene_5"},
      {"exercises", "bu7", "BC_3", kTra7, "Scene_7"},          {"exercises", "bu6", "BV_3", kTra8, "Scene_6"},
  };
  for (const auto& c : cases) {
    Quiz f;
    if (c.lesson) {
      f.tap(c.lesson);
      f.tap(c.later);
      f.tick(2);
    }
    f.tap(c.opener);
    f.tick(2);
    std::string at = std::string(c.quiz.scene) + " from " + c.returnTo;
    ASSERT_EQ(f.at(), std::string(c.quiz.scene) + "/1") << at;
    f.answerRight();
    f.tap(c.quiz.back);
    EXPECT_EQ(f.at(), std::string(c.returnTo) + "/1") << at;
    EXPECT_EQ(f.root().current_Scene, c.returnTo) << at;
    EXPECT_EQ(f.count("fault"), 0) << at;
  }
}

TEST(ChoiceQuiz, OnlyTheCriesBackSilencesThePraise) {
  // A return address whose first screen starts and stops no sound of its own.
  for (const auto& q : {kTra5, kTra6, kTra1}) {
    Quiz f;
    f.open(q, {}, "Scene_1");
    f.answerRight();
    ASSERT_EQ(f.services.sound.playingCount(), 1) << q.scene;
    f.tap(q.back);
    ASSERT_EQ(f.at(), "Scene_1/1") << q.scene;
    EXPECT_EQ(f.services.sound.playingCount(), q.scene == std::string("Scene_Tra5") ? 0 : 1) << q.scene;
  }
}

TEST(ChoiceQuiz, TheColoursDebugLinesShowTheFinalValuesOncePerSecondColourDraw) {
  Quiz f;
  f.trace.lines.clear();
  // Yellow (3) variant 1; the first wrong colour meets yellow once, then blue (1) variant 0;
  // the second meets yellow and then blue before purple (8) variant 2.
  f.open(kTra7, {0.5, 0.25, 0.9, 0.25, 0.0, 0.05, 0.25, 0.5, 0.05, 0.0, 0.75, 0.9, 0.4}, "Scene_7");
  std::vector<std::string> group{"debug 8 TrueAnswer", "debug 1 Wrong_character_1H", "debug 24 Wrong_character_2H"};
  std::vector<std::string> want;
  for (int i = 0; i < 3; ++i) want.insert(want.end(), group.begin(), group.end());
  want.insert(want.end(), {"debug 3 Correct_characterH", "debug 2  HHHH", "debug 8 TrueAnswer", "sound stop-all",
                           "sound play Yellow"});
  std::vector<std::string> got;
  for (const auto& l : f.trace.lines)
    if (l.rfind("debug ", 0) == 0 && l.find("no ad") == std::string::npos) got.push_back(l);
    else if (!got.empty() && l.rfind("sound", 0) == 0) got.push_back(l);
  EXPECT_EQ(got, want);
  EXPECT_EQ(f.state("Figure_1"), 1);
  EXPECT_EQ(f.state("Figure_2"), 8);
  EXPECT_EQ(f.state("Figure_3"), 24);
  EXPECT_EQ(f.state("character"), 3);
  EXPECT_EQ(f.field("FalseAnswer1") + " " + f.field("HHHH"), "1 2");
}

TEST(ChoiceQuiz, TheLetterFormsWriteTheirItemLines) {
  struct Case {
    double draw;
    std::vector<std::string> lines;
    std::array<int, 3> states;
    int place;
    const char* sound;
  } cases[] = {
      {0.5, {"41", "2"}, {40, 41, 42}, 2, "Alpha14_2"},
      {0.51, {"42", "0", "42", "0", "40", "41", "42"}, {40, 41, 42}, 3, "Alpha14_3"},
      // Letter 28 has one item: its other two forms are shown and never asked.
      {0.999, {"82", "1"}, {82, 83, 84}, 1, "Alpha28_1"},
  };
  for (const auto& c : cases) {
    Quiz f;
    f.trace.lines.clear();
    f.open(kTra4, {c.draw}, "Scene_4");
    std::vector<std::string> got;
    for (const auto& l : f.trace.lines)
      if (l.rfind("debug ", 0) == 0 && l.find("no ad") == std::string::npos) got.push_back(l.substr(6));
    EXPECT_EQ(got, c.lines) << c.draw;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.state(kFigures[i]), c.states[static_cast<std::size_t>(i)]) << c.draw;
    EXPECT_EQ(f.rightPlace(), c.place) << c.draw;
    EXPECT_EQ(f.lastSound(), c.sound) << c.draw;
  }
}

TEST(ChoiceQuiz, FeedbackSitsAtTheTapAndGoesByItself) {
  struct Case {
    QuizInfo quiz;
    double y;  // where the feedback sits when the tap is at height 300
  } cases[] = {{kTra1, 380}, {kTra2, 300}};
  for (const auto& c : cases) {
    Quiz f;
    f.open(c.quiz, {}, "Scene_MAin");
    auto press = [&](int place) {
      auto fig = f.stage().find(kFigures[place - 1]);
      double x = fig->x + 50;
      f.stage().pointer(EventType::PointerDown, x, 300);
      f.stage().pointer(EventType::PointerUp, x, 300);
      auto fx = f.stage().rootClips().back();
      EXPECT_EQ(fx->x, x) << c.quiz.scene;
      EXPECT_EQ(fx->y, c.y) << c.quiz.scene;
      return fx->cls;
    };
    // The same wrong point twice: the mark of the first lets the second tap through.
    EXPECT_EQ(press(f.wrongPlace()), "SadStar");
    EXPECT_EQ(press(f.wrongPlace()), "SadStar");
    EXPECT_EQ(f.count("sound play zapspla"), 2) << c.quiz.scene;
    EXPECT_EQ(f.clips("SadStar"), 2) << c.quiz.scene;
    f.tick(22);
    EXPECT_EQ(f.clips("SadStar"), 2) << c.quiz.scene;
    f.tick();
    EXPECT_EQ(f.clips("SadStar"), 0) << c.quiz.scene << ": gone at their 24th state";
    EXPECT_EQ(press(f.rightPlace()), "GroupStarsSMAIL");
    f.tick(40);
    EXPECT_EQ(f.clips("GroupStarsSMAIL"), 0) << c.quiz.scene;
  }
}

TEST(ChoiceQuiz, TheCriesRepeatTheirCryAndNeverSetThePromptClip) {
  Quiz f;
  f.open(kTra5, {0.5, 0.1, 0.9, 0.4}, "Scene_5");
  EXPECT_EQ(f.field("SM_main0"), "Chimpanzee");
  EXPECT_EQ(f.listeners("button_back_2"), (std::vector<std::string>{"fl_MouseClickHandler_64", "Return_To_The_Scene"}));
  auto repeat = [&](const char* when) {
    f.trace.lines.clear();
    f.tap("Repeat_sound");
    EXPECT_EQ(f.trace.lines, (std::vector<std::string>{"sound stop-all", "sound play Chimpanzee"})) << when;
  };
  repeat("before any answer");
  f.tap(kFigures[f.wrongPlace() - 1]);
  repeat("after a wrong answer");
  f.answerRight();
  repeat("after the right answer");
  for (int n = 2; n <= 5; ++n) {
    f.tap("button_next");
    EXPECT_EQ(f.state("character"), 1);
    f.answerRight();
  }
  std::string cry = f.field("SM_main0");
  f.trace.lines.clear();
  f.tap("Repeat_sound");
  EXPECT_EQ(f.lastSound(), cry) << "after the fifth right answer";
  EXPECT_EQ(f.tint("STAR5"), 0);
}

}  // namespace
}  // namespace lawha::test

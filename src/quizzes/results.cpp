// SPDX-License-Identifier: GPL-3.0-or-later
// The test results: screens 40 to 83 of "Scene_Test" play on, one a frame, and light one to five
// stars by the score; the back button of the last leaves through dispatch screen 100.

#include <array>
#include <string>

#include "quizzes/banks.h"
#include "quizzes/parts.h"
#include "content/numbered.h"

namespace lawha::quizzes {

namespace {

struct Judged {
  int screen;
  int threshold;  // the star lights when the score is at least this
};
// Star k is judged on its own screen.
constexpr std::array<Judged, kStars> kJudged{{{66, 0}, {69, 6}, {73, 13}, {78, 20}, {83, 27}}};
constexpr int kLastResult = 83;
constexpr int kDispatch = 100;

class TestResults : public Feature {
 public:
  TestResults(AppRoot& root, const TestScore& score) : root_(root), st_(root.stage), score_(score.The_total_score) {
    for (int i = 0; i < kStars; ++i) {
      std::string n = std::to_string(i + 1) + "Test";
      tints_[static_cast<std::size_t>(i)] = BankField<std::optional<Tint>>(root_.fields, "Co" + n);
      strengths_[static_cast<std::size_t>(i)] =
          BankField<double>(root_.fields, "alphae" + n);
    }
    std::vector<std::string> stars;
    for (int i = 1; i <= kStars; ++i) stars.push_back("star" + std::to_string(i));
    st_.bindEntry(kTestScene, kJudged[0].screen, [this] { darkenThenLightFirst(); }, stars);
    for (int k = 2; k < kStars; ++k)
      st_.bindEntry(kTestScene, content::nth(kJudged, k).screen, [this, k] { judge(k); },
                    {"star" + std::to_string(k)});
    st_.bindEntry(kTestScene, kLastResult, [this] { lastScreen(); }, {"star5", "ToBackButton"});
    st_.bindEntry(kTestScene, kDispatch, [this] { dispatch(); });
  }

 private:
  Ctl star(int k) const { return root_.ctl("star" + std::to_string(k)); }

  void darkenThenLightFirst() {
    for (int k = 1; k <= kStars; ++k) {
      *content::nth(strengths_, k) = 1;
      *content::nth(tints_, k) = Tint{kDark, 1};
      star(k).setTint(kDark, 1);
    }
    *content::nth(strengths_, 1) = 0;
    *content::nth(tints_, 1) = Tint{kDark, 0};
    star(1).setTint(kDark, 0);  // every score reaches the first star
  }

  void judge(int k) {
    if (score_ >= content::nth(kJudged, k).threshold) star(k).setTint(kDark, 0);
  }

  void lastScreen() {
    judge(kStars);
    st_.stop();
    root_.ctl("ToBackButton").on(EventType::Click, "fl_ToBackTeast", [this](Event&) { st_.gotoAndStop(kDispatch); });
  }

  // Passes on to the return address; it is also reached by the writing boards' arrows.
  void dispatch() { root_.returnToScene(); }

  AppRoot& root_;
  Stage& st_;
  const Field<Int32>& score_;
  std::array<BankField<std::optional<Tint>>, kStars> tints_;
  std::array<BankField<double>, kStars> strengths_;
};

}  // namespace

void installTestResults(AppRoot& root, const TestScore& score) { root.addFeature<TestResults>(score); }

}  // namespace lawha::quizzes

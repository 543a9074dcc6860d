// SPDX-License-Identifier: GPL-3.0-or-later
// The question engine of every choice quiz and test part. A bank's first screen starts a visit;
// each question is posed in one go, its own pair of answer handlers goes on the three answer
// clips, and the right tap takes the pair off again, so each question counts once.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "quizzes/banks.h"
#include "quizzes/parts.h"

namespace lawha::quizzes {

namespace {

std::string printTable(const std::vector<int>& t) {
  std::string out;
  for (std::size_t i = 0; i < t.size(); ++i) out += (i ? "," : "") + std::to_string(t[i]);
  return out;
}

const char* const kFigures[3] = {"Figure_1", "Figure_2", "Figure_3"};

// One bank's fields on the root, named as its row says.
struct Bank {
  Bank(FieldRegistry& f, const BankRow& r)
      : row(r),
        counter(f, name(r.fields.counter)),
        right(f, name(r.fields.right)),
        wrong1(f, name(r.fields.wrong1)),
        wrong2(f, name(r.fields.wrong2)),
        table(f, name(r.fields.table), printTable) {
    for (std::size_t i = 0; i < 3; ++i) {
      answers[i] = BankField<Int32>(f, name(r.fields.answers[i]));
      variants[i] = BankField<Int32>(f, name(r.fields.variants[i]));
    }
    for (int i = 0; i < kStars; ++i) {
      std::string n = std::to_string(i + 1) + r.fields.suffix;
      tints[static_cast<std::size_t>(i)] = BankField<std::optional<Tint>>(f, name(r.fields.tints, n));
      strengths[static_cast<std::size_t>(i)] =
          BankField<double>(f, name(r.fields.strengths, n));
    }
  }
  const BankRow& row;
  BankField<Int32> counter, right, wrong1, wrong2;
  std::array<BankField<Int32>, 3> answers, variants;
  BankField<std::vector<int>> table;
  std::array<BankField<std::optional<Tint>>, kStars> tints;
  std::array<BankField<double>, kStars> strengths;
};

class QuizEngine : public Feature {
 public:
  QuizEngine(AppRoot& root, TestScore& score) : root_(root), st_(root.stage), score_(score.The_total_score) {
    for (const auto& row : kBanks) {
      banks_.push_back(std::make_unique<Bank>(root_.fields, row));
      Bank& b = *banks_.back();
      std::vector<std::string> wires{row.back, "button_next", "Figure_1", "Figure_2", "Figure_3"};
      wires.emplace_back(row.ask == Ask::Cries ? "Repeat_sound" : "character");  // the cries never set the prompt
      if (row.darkStars)
        for (int i = 1; i <= kStars; ++i) wires.push_back("STAR" + std::to_string(i));
      st_.bindEntry(row.scene, row.screen, [this, &b] { firstScreen(b); }, wires);
    }

    // Feedback clips go when their animation ends.
    for (auto [cls, last] : {std::pair{"SadStar", 24}, std::pair{"GroupStarsSMAIL", 30}})
      st_.bindStateScript(cls, last, [](Clip& clip) {
        clip.stop();
        clip.removeFromParent();
      });

    std::vector<std::string> assets{"SadStar", "GroupStarsSMAIL"};
    for (int n = 1; n <= 20; ++n) assets.push_back(content::numberWord(n));
    for (int k = 1; k <= content::kLetterCount; ++k) assets.emplace_back(content::kLetterSounds[static_cast<std::size_t>(k)]);
    for (int n = 1; n <= kForms; ++n) assets.push_back(formSound(n));
    for (int k = 1; k <= kAnimals; ++k) {
      assets.emplace_back(kCries[static_cast<std::size_t>(k)]);
      assets.emplace_back(kAnimalNames[static_cast<std::size_t>(k)]);
    }
    for (int k = 1; k <= kColours; ++k) assets.emplace_back(kColourSounds[static_cast<std::size_t>(k)]);
    for (int k = 1; k <= kPlants; ++k) assets.push_back(plantSound(k));
    st_.requireAssets(assets);
  }

 private:
  RandomSource& random() { return *root_.services.random; }

  // --- A visit.

  void firstScreen(Bank& b) {
    const BankRow& row = b.row;
    const bool cries = row.ask == Ask::Cries;
    if (!row.test || row.firstPart) root_.AdMob_setVisibility_F();
    st_.stop();
    if (!cries) wireReturn(row.back);
    if (row.test) {
      Current_choice = 3;
      if (row.firstPart) score_ = 0;
    }
    if (row.darkStars) darkenStars(b);
    *b.counter = 0;
    Ctl next = root_.ctl("button_next");
    next.setVisible(false);
    next.on(EventType::Click, row.next, [this, &b](Event&) { nextQuestion(b); });
    fillTable(b);
    pose(b);
    if (cries) {
      // Going back from the cries silences them first.
      root_.ctl(row.back).on(EventType::Click, "fl_MouseClickHandler_64", [this](Event&) { root_.stopAllSounds(); });
      wireReturn(row.back);
      root_.ctl("Repeat_sound").on(EventType::Click, "fl_Repeat_sound", [this](Event&) { fl_Repeat_sound(); });
    }
  }

  void wireReturn(const char* back) {
    root_.ctl(back).on(EventType::Click, "Return_To_The_Scene", [this](Event& e) { root_.Return_To_The_Scene(e); });
  }

  void fillTable(Bank& b) {
    std::vector<int>& t = *b.table;
    if (b.row.ask == Ask::Numbers) {
      t.assign(61, 0);
      for (int k = 1; k <= 60; ++k) t[static_cast<std::size_t>(k)] = (k + 2) / 3;  // picture k shows k/3 rounded up
    } else if (b.row.ask == Ask::Letters) {
      t.assign(content::kLetterCount + 1, 0);
      for (int i = 1; i <= content::kLetterCount; ++i) t[static_cast<std::size_t>(i)] = 3 * i - 2;  // letter i's first picture
    }
  }

  void nextQuestion(Bank& b) {
    if (b.row.test) Current_choice = 3;
    if (*b.counter < b.row.limit) {
      pose(b);
      root_.ctl("button_next").setVisible(false);
      return;
    }
    const End& end = b.row.end;
    end.play ? st_.gotoAndPlay(end.scene, end.screen) : st_.gotoAndStop(end.scene, end.screen);
  }

  // --- Posing a question. Nothing shows between the steps: the child sees the finished question.

  void pose(Bank& b) {
    switch (b.row.ask) {
      case Ask::Forms: return poseForms(b);
      case Ask::Colours: return poseColours(b);
      default: return poseDrawn(b);
    }
  }

  int drawDifferent(int range, int a, int b = 0) {
    int v = 0;
    do v = random().whole(range);
    while (v == a || v == b);
    return v;
  }

  // The right answer at place p (1..3), the first wrong value on the lower of the other two.
  static std::array<int, 3> placed(int p, int rightValue, int wrong1, int wrong2) {
    if (p == 1) return {rightValue, wrong1, wrong2};
    if (p == 2) return {wrong1, rightValue, wrong2};
    return {wrong1, wrong2, rightValue};
  }

  void poseDrawn(Bank& b) {
    const BankRow& row = b.row;
    const int r = random().whole(row.items);
    *b.right = r;
    const int answer = row.ask == Ask::Numbers ? (*b.table)[static_cast<std::size_t>(r)] : r;
    const int w1 = drawDifferent(row.wrongRange, answer);
    *b.wrong1 = w1;
    const int w2 = drawDifferent(row.wrongRange, answer, w1);
    *b.wrong2 = w2;
    if (row.ask == Ask::Letters)
      for (auto& v : b.variants) *v = random().index(3);

    std::string sound = promptSound(row.ask, r, answer);
    if (row.ask == Ask::Cries) SM_main0 = sound;
    root_.playSound(sound);

    const int p = random().whole(3);
    const auto values = placed(p, answer, w1, w2);
    std::array<int, 3> states{};
    for (std::size_t i = 0; i < 3; ++i) {
      states[i] = clipState(b, values[i], i);
      // The numbers keep the numbers placed; the letters the states shown.
      *b.answers[i] = row.ask == Ask::Numbers ? values[i] : states[i];
    }
    arm(b, p);
    if (row.ask != Ask::Cries) root_.ctl("character").gotoAndStop(r);
    showAnswers(states);
  }

  std::string promptSound(Ask ask, int r, int answer) const {
    switch (ask) {
      case Ask::Numbers: return content::numberWord(answer);
      case Ask::Letters: return content::kLetterSounds[static_cast<std::size_t>(r)];
      case Ask::Words: return content::kLetterSounds[static_cast<std::size_t>(wordLetter(r))];
      case Ask::Forms: return formSound(r);
      case Ask::Cries: return kCries[static_cast<std::size_t>(r)];
      case Ask::Names: return kAnimalNames[static_cast<std::size_t>(r)];
      case Ask::Colours: return kColourSounds[static_cast<std::size_t>(r)];
      case Ask::Plants: return plantSound(r);
    }
    return {};
  }

  int clipState(Bank& b, int v, std::size_t clip) const {
    switch (b.row.ask) {
      case Ask::Numbers: return v + (root_.En_OR_Ar ? 1 : 101);  // read afresh for every question
      case Ask::Letters: return (*b.table)[static_cast<std::size_t>(v)] + *b.variants[clip];
      default: return v;
    }
  }

  void showAnswers(const std::array<int, 3>& states) {
    for (std::size_t i = 0; i < 3; ++i) root_.ctl(kFigures[i]).gotoAndStop(states[i]);
  }

  // The three forms of the asked letter, in order; the right place is the asked form.
  void poseForms(Bank& b) {
    const bool lines = !b.row.test;
    const int r = random().whole(kForms);
    *b.right = r;
    if (lines) {
      root_.debug(std::to_string(r));
      root_.debug(std::to_string(r % 3));
    }
    root_.playSound(formSound(r));
    const int l = formLetter(r);
    const std::array<int, 3> states{3 * l - 2, 3 * l - 1, 3 * l};
    for (std::size_t i = 0; i < 3; ++i) *b.answers[i] = states[i];
    arm(b, formNumber(r));
    showAnswers(states);
    if (lines && r % 3 == 0)
      for (int v : {r, r % 3, states[0], states[1], states[2]}) root_.debug(std::to_string(v));
    root_.ctl("character").gotoAndStop(r);
  }

  // Three different colours, each answer with a picture variant drawn with it.
  void poseColours(Bank& b) {
    HHHH = random().index(3);
    const int r = random().whole(kColours);
    *b.right = r;
    TrueAnswer = 3 * r - 2 + HHHH;

    int c1 = 0;
    do {
      HHHH = random().index(3);
      c1 = random().whole(kColours);
    } while (c1 == r);
    *b.wrong1 = c1;
    Wrong_character_1H = 3 * c1 - 2 + HHHH;

    int c2 = 0, draws = 0;
    do {
      c2 = random().whole(kColours);
      HHHH = random().index(3);
      ++draws;
    } while (c2 == r || c2 == c1);
    *b.wrong2 = c2;
    Wrong_character_2H = 3 * c2 - 2 + HHHH;

    auto line = [this](int v, const char* label) { root_.debug(std::to_string(v) + " " + label); };
    for (int i = 0; i < draws; ++i) {
      line(TrueAnswer, "TrueAnswer");
      line(Wrong_character_1H, "Wrong_character_1H");
      line(Wrong_character_2H, "Wrong_character_2H");
    }
    line(r, "Correct_characterH");
    line(HHHH, " HHHH");
    line(TrueAnswer, "TrueAnswer");

    root_.playSound(kColourSounds[static_cast<std::size_t>(r)]);
    const int p = random().whole(3);
    const auto states = placed(p, TrueAnswer, Wrong_character_1H, Wrong_character_2H);
    arm(b, p);
    root_.ctl("character").gotoAndStop(r);
    showAnswers(states);
  }

  // This question's own pair of handlers: the right one on place p, the wrong one elsewhere.
  void arm(Bank& b, int p) {
    const std::string n = std::to_string(++questions_);
    const std::string evit = "fl_Evit#" + n, hayir = "fl_Hayir#" + n;
    for (int i = 1; i <= 3; ++i) {
      Ctl clip = root_.ctl(kFigures[i - 1]);
      if (i == p)
        clip.on(EventType::Click, evit, [this, &b, evit, hayir](Event& e) { fl_Evit(b, e, evit, hayir); });
      else
        clip.on(EventType::Click, hayir, [this, &b](Event& e) { fl_Hayir(b, e); });
    }
  }

  // --- Answers.

  void fl_Evit(Bank& b, Event& e, const std::string& evit, const std::string& hayir) {
    root_.ctl("button_next").setVisible(true);
    *b.counter = *b.counter + 1;
    if (!b.row.test) Change_color_stars(b, *b.counter);
    root_.sound_EndNumber();
    feedback("GroupStarsSMAIL", b, e);
    for (const char* f : kFigures) {
      root_.ctl(f).off(EventType::Click, evit);
      root_.ctl(f).off(EventType::Click, hayir);
    }
    if (b.row.test) {
      score_ = score_ + Current_choice;
      scoreLine();
    }
  }

  void fl_Hayir(Bank& b, Event& e) {
    root_.sound_The_Gift_UP();
    feedback("SadStar", b, e);
    if (b.row.test) {
      if (Current_choice > 0) Current_choice = Current_choice - 1;
      scoreLine();
    }
  }

  void scoreLine() { root_.debug("The_total_score" + std::string(30, '.') + " " + std::to_string(score_)); }

  void feedback(const char* cls, const Bank& b, const Event& e) {
    auto clip = st_.makeClip(cls);
    clip->x = e.rootX;
    clip->y = b.row.fixedY ? kFeedbackY : e.rootY;
    st_.addToRoot(clip);
  }

  void fl_Repeat_sound() {
    if (SM_main0) root_.playSound(*SM_main0);
  }

  // --- The star meter.

  void tintStar(Bank& b, int star, double strength) {
    auto i = static_cast<std::size_t>(star - 1);
    *b.strengths[i] = strength;
    *b.tints[i] = Tint{kDark, strength};
    root_.ctl("STAR" + std::to_string(star)).setTint(kDark, strength);
  }

  void darkenStars(Bank& b) {
    for (int s = 1; s <= kStars; ++s) tintStar(b, s, 1);
  }

  // Each star stands for a fifth of the visit's answers and lightens by equal steps.
  void Change_color_stars(Bank& b, int n) {
    const int per = b.row.limit / kStars;
    if (per < 1 || n < 1 || n > b.row.limit) return;
    const int star = (n + per - 1) / per, k = (n - 1) % per + 1;
    tintStar(b, star, 1 - static_cast<double>(k) / per);
  }

  AppRoot& root_;
  Stage& st_;
  Field<Int32>& score_;
  std::vector<std::unique_ptr<Bank>> banks_;
  long long questions_ = 0;  // numbers each question's handlers, so no two questions share one

  Field<Int32> Current_choice{root_.fields, "Current_choice"};  // the worth of the open test question
  // The colours bank's answer states and its picture variant.
  Field<Int32> TrueAnswer{root_.fields, "TrueAnswer"};
  Field<Int32> Wrong_character_1H{root_.fields, "Wrong_character_1H"};
  Field<Int32> Wrong_character_2H{root_.fields, "Wrong_character_2H"};
  Field<Int32> HHHH{root_.fields, "HHHH"};
  Field<Text> SM_main0{root_.fields, "SM_main0"};  // the cry last asked, for the repeat button
};

}  // namespace

void installQuizEngine(AppRoot& root, TestScore& score) { root.addFeature<QuizEngine>(score); }

}  // namespace lawha::quizzes

// SPDX-License-Identifier: GPL-3.0-or-later
// The question engine of every choice quiz and test part. A bank's first screen starts a visit;
// each question is posed in one go, its own pair of answer handlers goes on the three answer
// clips, and the right tap takes the pair off again, so each question counts once.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "content/numbered.h"
#include "quizzes/banks.h"
#include "quizzes/parts.h"
#include "quizzes/question.h"

namespace lawha::quizzes {

namespace {

// Runs each bank row as a loop of questions over fields on the root and controls on the screen.
// The engine's constructor binds one entry script per bank; that script resets the visit, wires
// the controls and poses the first question. Posing draws a question, stores it in the bank's
// fields and arms the three figures. A right tap disarms them and shows button_next, which poses
// the next question or moves to the row's end. Test banks add to one TestScore, which carries the
// total from part to part. A second feature removes finished feedback clips and names the sounds
// needed.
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
        table(f, name(r.fields.table), printTable),
        variant(f, name(r.fields.variant)),
        prompt(f, name(r.fields.prompt)) {
    for (std::size_t i = 0; i < 3; ++i) {
      answers[i] = BankField<Int32>(f, name(r.fields.answers[i]));
      variants[i] = BankField<Int32>(f, name(r.fields.variants[i]));
      drawn[i] = BankField<Int32>(f, name(r.fields.drawn[i]));
    }
    for (int i = 0; i < kStars; ++i) {
      // The number and suffix follow the prefix: star 1 of a row with tints "d" and suffix "Test"
      // uses the field "d1Test".
      std::string n = std::to_string(i + 1) + r.fields.suffix;
      tints[static_cast<std::size_t>(i)] = BankField<std::optional<Tint>>(f, name(r.fields.tints, n));
      strengths[static_cast<std::size_t>(i)] =
          BankField<double>(f, name(r.fields.strengths, n));
    }
  }
  const BankRow& row;
  BankField<Int32> counter, right, wrong1, wrong2;
  std::array<BankField<Int32>, 3> answers, variants, drawn;
  BankField<std::vector<int>> table;
  BankField<Int32> variant;
  BankField<Text> prompt;
  std::array<BankField<std::optional<Tint>>, kStars> tints;
  std::array<BankField<double>, kStars> strengths;
};

class QuizEngine : public Feature {
 public:
  QuizEngine(AppRoot& root, std::span<const BankRow> rows, TestScore* score)
      : root_(root), st_(root.stage), score_(score) {
    std::vector<std::string> handlers;
    for (const auto& row : rows) {
      if (row.test && !score_) root_.registrationFault(std::string("test part ") + row.tag + " has no test to score");
      // Handlers capture the Bank by reference, so each one is held by pointer: its address stays
      // the same when banks_ grows.
      banks_.push_back(std::make_unique<Bank>(root_.fields, row));
      Bank& b = *banks_.back();
      std::vector<std::string> wires{row.back, "button_next", "Figure_1", "Figure_2", "Figure_3"};
      // A sound-only bank has no character clip to show the question; its screen needs the repeat
      // button instead.
      wires.emplace_back(kindOf(row.ask).soundOnly ? "Repeat_sound" : "character");
      if (row.darkStars)
        for (int i = 1; i <= kStars; ++i) wires.push_back("STAR" + std::to_string(i));
      st_.bindEntry(row.scene, row.screen, [this, &b] { firstScreen(b); }, wires);
      handlers.emplace_back(row.next);
      if (kindOf(row.ask).soundOnly) handlers.insert(handlers.end(), {"fl_MouseClickHandler_64", "fl_Repeat_sound"});
    }
    root_.claimHandlers(handlers);

  }

 private:
  RandomSource& random() { return *root_.services.random; }
  // score_ may be null when no row is a test, so score() and choice() are used only behind a
  // row.test check.
  Int32& score() { return score_->The_total_score; }
  Int32& choice() { return score_->Current_choice; }

  // --- A visit.

  void firstScreen(Bank& b) {
    const BankRow& row = b.row;
    const bool cries = kindOf(row.ask).soundOnly;
    if (!row.test || row.firstPart) root_.AdMob_setVisibility_F();
    st_.stop();
    // A sound-only bank gets this handler further down, after the one that stops the sounds.
    if (!cries) wireReturn(row.back);
    if (row.test) {
      // The points still to be won on this question: 3 at first, one less for each wrong tap.
      choice() = 3;
      // Later parts leave the score alone, so the total runs on through the whole test.
      if (row.firstPart) score() = 0;
    }
    if (row.darkStars) darkenStars(b);
    *b.counter = 0;
    Ctl next = root_.ctl("button_next");
    // Hidden until a right tap shows it, so a question cannot be skipped.
    next.setVisible(false);
    next.on(EventType::Click, row.next, [this, &b](Event&) { nextQuestion(b); });
    fillTable(b);
    pose(b);
    if (cries) {
      // Going back from the cries silences them first.
      root_.ctl(row.back).on(EventType::Click, "fl_MouseClickHandler_64", [this](Event&) { root_.stopAllSounds(); });
      wireReturn(row.back);
      root_.ctl("Repeat_sound").on(EventType::Click, "fl_Repeat_sound", [this, &b](Event&) { fl_Repeat_sound(b); });
    }
  }

  void wireReturn(const char* back) {
    root_.ctl(back).on(EventType::Click, "Return_To_The_Scene", [this](Event& e) { root_.Return_To_The_Scene(e); });
  }

  void fillTable(Bank& b) { *b.table = kindOf(b.row.ask).table(); }

  void nextQuestion(Bank& b) {
    if (b.row.test) choice() = 3;
    // The counter holds right answers only. With a limit of 3, a new question is posed at 1 and 2,
    // and the click at 3 leaves for the row's end.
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
    const Question q = draw(b.row, random(), root_.En_OR_Ar);
    *b.right = q.right;
    *b.wrong1 = q.wrong1;
    *b.wrong2 = q.wrong2;
    for (std::size_t i = 0; i < 3; ++i) {
      *b.answers[i] = q.answers[i];
      *b.variants[i] = q.variants[i];
      *b.drawn[i] = q.drawn[i];
    }
    *b.variant = q.variant;
    const QuestionKind& kind = kindOf(b.row.ask);
    // Kept so that fl_Repeat_sound can play this question's sound again; other banks have no
    // repeat button.
    if (kind.soundOnly) *b.prompt = q.sound;
    for (const auto& line : q.notes) root_.debug(line);
    root_.playSound(q.sound);
    arm(b, q.place);
    for (std::size_t i = 0; i < 3; ++i) {
      Ctl clip = root_.ctl(kFigures[i]);
      clip.gotoAndStop(q.states[i]);
      // Each figure carries its own copy of the question, since q ends with this call.
      clip.with([&q](DisplayObject& o) { o.attach(std::make_shared<Question>(q)); });
    }
    for (const auto& line : q.after) root_.debug(line);
    if (!kind.soundOnly) root_.ctl("character").gotoAndStop(q.right);
  }

  // This question's own pair of handlers: the right one on place p, the wrong one elsewhere.
  void arm(Bank& b, int p) {
    // A fresh number for each question gives its handlers ids that no earlier question of this
    // engine used, whichever bank posed it.
    const std::string n = std::to_string(++questions_);
    const std::string evit = "fl_Evit#" + n, hayir = "fl_Hayir#" + n;
    for (int i = 1; i <= 3; ++i) {
      Ctl clip = root_.ctl(kFigures[i - 1]);
      // With p = 2, Figure_2 gets the right handler and Figure_1 and Figure_3 the wrong one. The
      // right handler also carries both ids, as it has to take the whole set off.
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
    // Only the quizzes lighten stars; a test part shows its progress through the score.
    if (!b.row.test) Change_color_stars(b, *b.counter);
    root_.sound_EndNumber();
    feedback("GroupStarsSMAIL", b, e);
    // Both ids are taken off every figure, because this handler is not told which figure held
    // which.
    for (const char* f : kFigures) {
      root_.ctl(f).off(EventType::Click, evit);
      root_.ctl(f).off(EventType::Click, hayir);
    }
    if (b.row.test) {
      // Adds what the wrong taps left: 3 for a right first tap, 2 after one miss, 1 after two.
      score() = score() + choice();
      scoreLine();
    }
  }

  void fl_Hayir(Bank& b, Event& e) {
    root_.sound_The_Gift_UP();
    feedback("SadStar", b, e);
    if (b.row.test) {
      // A wrong figure stays armed, so tapping it again costs another point; the floor of 0 keeps
      // a question from lowering the total.
      if (choice() > 0) choice() = choice() - 1;
      scoreLine();
    }
  }

  void scoreLine() { root_.debug("The_total_score" + std::string(30, '.') + " " + std::to_string(score())); }

  void feedback(const char* cls, const Bank& b, const Event& e) {
    auto clip = st_.makeClip(cls);
    // The clip goes on the root, so it is placed in root coordinates, not those of the tapped
    // figure. It stays there until its last state's script removes it.
    clip->x = e.rootX;
    clip->y = b.row.fixedY ? kFeedbackY : e.rootY;
    st_.addToRoot(clip);
  }

  void fl_Repeat_sound(Bank& b) {
    // Does nothing while no prompt has been stored.
    if (*b.prompt) root_.playSound(**b.prompt);
  }

  // --- The star meter.

  void tintStar(Bank& b, int star, double strength) {
    *content::nth(b.strengths, star) = strength;
    *content::nth(b.tints, star) = Tint{kDark, strength};
    // The control gets the same colour and strength as the two fields, so the fields always tell
    // what the star shows.
    root_.ctl("STAR" + std::to_string(star)).setTint(kDark, strength);
  }

  void darkenStars(Bank& b) {
    for (int s = 1; s <= kStars; ++s) tintStar(b, s, 1);
  }

  // Each star stands for a fifth of the visit's answers and lightens by equal steps.
  void Change_color_stars(Bank& b, int n) {
    // Right answers per star: 4 for a limit of 20, 1 for a limit of 5.
    const int per = b.row.limit / kStars;
    // A limit below 5 gives per = 0, which would divide by zero below; a count outside the visit
    // belongs to no star.
    if (per < 1 || n < 1 || n > b.row.limit) return;
    // Answer 6 with per = 4: star (6 + 3) / 4 = 2 and step k = 5 % 4 + 1 = 2, so the strength is 1
    // - 2/4 = 0.5. Answer 8 is step 4 of that star and brings it to 0.
    const int star = (n + per - 1) / per, k = (n - 1) % per + 1;
    tintStar(b, star, 1 - static_cast<double>(k) / per);
  }

  AppRoot& root_;
  Stage& st_;
  TestScore* score_;
  std::vector<std::unique_ptr<Bank>> banks_;
  long long questions_ = 0;  // numbers each question's handlers, so no two questions share one
};

// Registers what all banks share, so one install serves any number of engines.
class QuizFeedback : public Feature {
 public:
  explicit QuizFeedback(AppRoot& root) : st_(root.stage) {
    // Feedback clips go when their animation ends.
    for (auto [cls, last] : {std::pair{"SadStar", 24}, std::pair{"GroupStarsSMAIL", 30}})
      st_.bindStateScript(cls, last, [](Clip& clip) {
        clip.stop();
        clip.removeFromParent();
      });

    std::vector<std::string> assets{"SadStar", "GroupStarsSMAIL"};
    for (int n = 1; n <= 20; ++n) assets.push_back(lessons::numberWord(n));
    for (int k = 1; k <= lessons::kLetterCount; ++k) assets.emplace_back(lessons::kLetterSounds[static_cast<std::size_t>(k)]);
    // The last item, 82, is form 1 of letter 28: "Alpha28_1".
    for (int n = 1; n <= kForms; ++n) assets.push_back(formSound(n));
    // Entry 0 stands for no animal, so counting starts at 1. Each animal needs two sounds, its cry
    // and its name: "Lion" and "asad" for the first.
    for (int k = 1; k <= kAnimals; ++k) {
      assets.emplace_back(kCries[static_cast<std::size_t>(k)]);
      assets.emplace_back(kAnimalNames[static_cast<std::size_t>(k)]);
    }
    for (int k = 1; k <= kColours; ++k) assets.emplace_back(kColourSounds[static_cast<std::size_t>(k)]);
    for (int k = 1; k <= kPlants; ++k) assets.push_back(plantSound(k));
    st_.requireAssets(assets);
  }

 private:
  Stage& st_;
};

}  // namespace

// Each Bank keeps a reference to its row and reads it on later taps, so the rows must outlive the
// feature. A null score suits only rows that are not test parts.
void installQuizEngine(AppRoot& root, std::span<const BankRow> rows, TestScore* score) {
  root.addFeature<QuizEngine>(rows, score);
}

void installQuizFeedback(AppRoot& root) { root.addFeature<QuizFeedback>(); }

}  // namespace lawha::quizzes

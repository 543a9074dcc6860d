// SPDX-License-Identifier: GPL-3.0-or-later
// The letter lessons: screen k of "Scene_2", "Scene_3" and "Scene_4" teaches letter k. The
// three lessons are one design; each is a row of the table below.

#include "lessons/letters.h"
#include "content/scenes.h"

#include <array>
#include <string>
#include <vector>

#include "lessons/letter_table.h"
#include "lessons/sticker_panel.h"
#include "lessons/style.h"

namespace lawha::lessons {

namespace {


enum class Move { Back, Next, Previous };

struct MoveHandler {
  const char* control;
  const char* id;
  Move move;
};

struct LessonRow {
  const char* scene;
  const char* tapToHear;    // the big letter's tap handler; nullptr: the lesson has no big letter
  bool everyScreen;         // every screen wires all its controls and writes the return address
  bool picture;             // the letter text, the picture style and the writing board
  const char* opener;       // on `speedy`
  const char* exercises;    // the exercises control
  const char* exercisesId;  // its tap handler
  const char* quiz;
  bool quizPlaysOn;  // the quiz's first screen stops by itself
  bool quizClick;    // the exercises handler calls the click hook
  const char* panel;
  std::array<MoveHandler, 3> moves;  // back, next, previous
};

constexpr std::array<LessonRow, 3> kLessons{{
    {content::kSceneLetters1, "fl_soundPlay", true, true, "fl_speedy_2", "exercises", "fl_ClickToGoToScene_2", content::kSceneQuiz2, true,
     true, "Symbol111copy_386",
     {{{"button_back_2", "F_baack", Move::Back},
       {"button_next", "F_nextt", Move::Next},
       {"button_previous", "F_previouss", Move::Previous}}}},
    {content::kSceneLetters2, "fl_soundPlay2", false, false, "fl_speedy_3", "exercises", "fl_exercises_2", content::kSceneQuiz3, true, true,
     "Symbol111copy2_500",
     {{{"button_back_2", "F_back", Move::Back},
       {"button_next", "F_next", Move::Next},
       {"button_previous", "F_previous", Move::Previous}}}},
    {content::kSceneLetters3, nullptr, false, false, "fl_speedy_4", "Exer", "fl_Exer", content::kSceneQuiz4, false, false,
     "Symbol111copy3_609",
     {{{"button_back_2", "F_baaack", Move::Back},
       {"button_next", "F_nexttt", Move::Next},
       {"button_previous", "F_previousss", Move::Previous}}}},
}};

class LetterLessons : public Feature {
 public:
  explicit LetterLessons(AppRoot& root)
      : root_(root), st_(root.stage), style_(root, kFirstLetterStyle, MySoAll_Style2),
        index_{&root.The_Letter, &The_Lett, &The_Let} {
    std::vector<std::string> handlers{"fl_bookWL"};
    for (std::size_t i = 0; i < kLessons.size(); ++i) {
      const LessonRow& row = kLessons[i];
      if (row.tapToHear) handlers.emplace_back(row.tapToHear);
      handlers.insert(handlers.end(), {row.opener, row.exercisesId});
      for (const auto& m : row.moves) handlers.emplace_back(m.id);
      // A visit may begin on any screen and then sets the lesson up there, so every screen
      // holds all the controls the lesson wires.
      std::vector<std::string> wires{"speedy", row.exercises, "STIKER", "button_next.Sayılar", "button_previous.Sayılar"};
      for (const auto& m : row.moves) wires.emplace_back(m.control);
      if (row.tapToHear) wires.emplace_back("Sayılar");
      if (row.picture) wires.insert(wires.end(), {"book", "style_Animal", "style_Plant", "style_Thing", "Figure_2"});
      for (int k = 1; k <= kLetterCount; ++k) st_.bindEntry(row.scene, k, [this, i, k] { screen(i, k); }, wires);

      installStickerPanel(root_, {row.panel, kLetterCount, [this, i] { return static_cast<int>(*index_[i]); }, {}});
      // A visit may begin on a later screen (the next lesson's previous arrow lands on 28, the
      // writing board returns to its letter): the lesson is set up there first, so it works
      // whichever way it is entered. Screen 1 sets it up itself.
      st_.onSceneEntered(row.scene, [this, i] {
        if (st_.currentScreen() != 1) setUp(i);
      });
    }
    st_.requireAssets(std::vector<std::string>(kLetterSounds.begin() + 1, kLetterSounds.end()));
    root_.claimHandlers(handlers);

  }

 private:
  // The lesson's set-up, run once a visit: it holds for every screen of the visit.
  void setUp(std::size_t i) {
    root_.AdMob_setVisibility_F();
    wire(i);
    if (kLessons[i].picture) style_.openStore();
  }

  void wire(std::size_t i) {
    const LessonRow& row = kLessons[i];
    root_.current_Scene = row.scene;
    if (row.tapToHear) root_.ctl("Sayılar").on(EventType::Click, row.tapToHear, [this](Event& e) { tapToHear(e); });
    root_.ctl("speedy").on(EventType::Click, row.opener, [this](Event&) { F_speedy_transfer(root_); });
    root_.ctl(row.exercises).on(EventType::Click, row.exercisesId, [this, i](Event&) { exercises(i); });
  }

  // Screen k's entry script.
  void screen(std::size_t i, int k) {
    const LessonRow& row = kLessons[i];
    if (k == 1)
      setUp(i);
    else if (row.everyScreen)
      wire(i);
    *index_[i] = k;
    if (row.picture) The_Letters = kLetters[static_cast<std::size_t>(k)];
    if (row.tapToHear) root_.ctl("Sayılar").gotoAndStop(k);
    // Past the lesson's ends the labels are asked for 0 and 29; the clips show their nearest state.
    root_.ctl("button_next.Sayılar").gotoAndStop(k + 1);
    root_.ctl("button_previous.Sayılar").gotoAndStop(k - 1);
    if (row.picture) {
      root_.ctl("book").on(EventType::Click, "fl_bookWL", [this](Event&) { fl_bookWL(); });
      if (!style_.storeOpen()) style_.openStore();
      style_.wireButtons();
      style_.startTick();
    }
    st_.stop();
    for (const MoveHandler& m : row.moves)
      root_.ctl(m.control).on(EventType::Click, m.id, [this, i, m](Event&) { move(i, m.move); });
  }

  // `fl_soundPlay` and `fl_soundPlay2`: the big letter says the name of the letter it shows.
  void tapToHear(Event& e) {
    auto* target = dynamic_cast<DisplayObject*>(e.currentTarget);
    Clip* big = target ? target->asClip() : nullptr;
    int k = big ? big->state() : 0;
    root_.debug(std::to_string(k));
    if (k < 1 || k > kLetterCount) return;  // every screen puts its letter into the clip
    root_.playSound(kLetterSounds[static_cast<std::size_t>(k)]);
  }

  // Back and the arrows. The arrows step through the screen order, across the lesson's ends
  // into the neighbouring scenes; leaving the first lesson ends its style tick.
  void move(std::size_t i, Move m) {
    const LessonRow& row = kLessons[i];
    int k = st_.currentScreen();
    bool leaves = m == Move::Back || (m == Move::Next && k == kLetterCount) || (m == Move::Previous && k == 1);
    if (row.picture && leaves) style_.stopTick();
    root_.sound_double_down_click();
    switch (m) {
      case Move::Back: st_.gotoAndPlay(content::kSceneMenu, 1); break;
      case Move::Next: st_.nextScreen(); break;
      case Move::Previous: st_.prevScreen(); break;
    }
  }

  // The lesson's quiz. Its back button returns to screen 1 of the lesson (the return address).
  void exercises(std::size_t i) {
    const LessonRow& row = kLessons[i];
    style_.stopTick();  // only the first lesson's runs; elsewhere there is none to end
    if (row.quizClick) root_.sound_double_down_click();
    if (row.quizPlaysOn)
      st_.gotoAndPlay(row.quiz, 1);
    else
      st_.gotoAndStop(row.quiz, 1);
  }

  // The writing board of the letter shown; its back button returns to that letter.
  void fl_bookWL() {
    style_.stopTick();
    root_.sound_double_down_click();
    st_.gotoAndStop(content::kSceneWritingLetters, root_.The_Letter);
  }

  AppRoot& root_;
  Stage& st_;
  Field<Int32> The_Lett{root_.fields, "The_Lett"};
  Field<Int32> The_Let{root_.fields, "The_Let"};
  Field<Text> The_Letters{root_.fields, "The_Letters"};
  Field<StoreHandle> MySoAll_Style2{root_.fields, "MySoAll_Style2"};
  PictureStyle style_;
  std::array<Int32*, 3> index_;  // the lessons' index fields: The_Letter (on the root), The_Lett, The_Let
};

}  // namespace

void installLetterLessons(AppRoot& root) { root.addFeature<LetterLessons>(); }

}  // namespace lawha::lessons

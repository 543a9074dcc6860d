// SPDX-License-Identifier: GPL-3.0-or-later
// The picture boards. Every item screen wires the same controls; a tile goes by way of the
// dispatch screen, and the repeat button by way of the replay screen, so the item screen is
// always entered anew and its content (picture and spoken name) starts from the beginning,
// also for the item already shown.

#include "boards/boards.h"

#include <string>
#include <vector>

#include "boards/board_table.h"
#include "boards/parts.h"
#include "content/scenes.h"

namespace lawha {

namespace {

using boards::Board;
using boards::Step;

class PictureBoards : public Feature {
 public:
  explicit PictureBoards(AppRoot& root) : root_(root), st_(root.stage) {
    std::vector<std::string> sounds;
    for (const Board& b : boards::boards()) {
      std::vector<std::string> wires;
      if (b.repeat) wires.emplace_back(boards::kRepeatButton);
      for (int k = 1; k <= b.size(); ++k) wires.push_back(boards::tileName(b, k));
      wires.emplace_back(b.back);
      for (const auto& e : b.exercises) wires.emplace_back(e.control);

      for (int k = 1; k <= b.size(); ++k) {
        st_.bindEntry(b.scene, k, [this, &b, k] { itemScreen(b, k); }, wires);
        st_.bindStateScript(boards::itemClass(b, k), 1, [this, &b, k](Clip&) { sayName(b, k); });
        sounds.push_back(boards::nameSound(b, k));
      }
      st_.bindEntry(b.scene, boards::kDispatchScreen, [this, &b] { dispatch(b); });
      // The repeat button reaches its screen by the label alone.
      if (const content::SceneDef* scene = st_.content().scene(b.scene); scene && b.repeat)
        for (const auto& [screen, label] : scene->labels)
          if (label == boards::kReplayLabel) st_.bindEntry(b.scene, screen, [this] { replay(); });
    }
    st_.requireAssets(sounds);
  }

 private:
  // The index field of a board (rows in the board table's order): the item its tiles chose last.
  Int32& index(const Board& b) {
    switch (&b - boards::boards().data()) {
      case 0: return Animal;
      case 1: return Veg;
      default: return COL;
    }
  }

  // The entry script of item screen k, in the board's own order of steps.
  void itemScreen(const Board& b, int k) {
    for (Step step : b.order) {
      switch (step) {
        case Step::Repeat:
          root_.ctl(boards::kRepeatButton).on(EventType::Click, boards::kRepeatHandler, [this](Event&) {
            Fl_Repeat_sound();
          });
          break;
        case Step::Tiles:
          for (int j = 1; j <= b.size(); ++j)
            root_.ctl(boards::tileName(b, j)).on(EventType::Click, boards::handlerId(b, j), [this, &b, j](Event&) {
              tile(b, j);
            });
          break;
        case Step::Back:
          root_.ctl(b.back).on(EventType::Click, b.backHandler, [this](Event&) { back(); });
          break;
        case Step::Stop:
          if (b.everyScreenStops || k == 1) st_.stop();
          break;
        case Step::ReturnAddress:
          root_.current_Scene = b.scene;
          break;
        case Step::Exercises:
          // The quiz's first screen stops there and silences the board before its question.
          for (const auto& e : b.exercises) {
            std::string quiz = e.quiz;
            root_.ctl(e.control).on(EventType::Click, e.handler, [this, quiz](Event&) { st_.gotoAndPlay(quiz, 1); });
          }
          break;
        case Step::Banner:
          if (k == 1) root_.AdMob_setVisibility_F();
          break;
      }
    }
  }

  // Tile k: item k, entered anew through the dispatch screen even when it is the one shown.
  void tile(const Board& b, int k) {
    root_.stopAllSounds();
    index(b) = k;
    st_.gotoAndStop(b.scene, boards::kDispatchScreen);
  }

  void dispatch(const Board& b) {
    int k = index(b);
    if (b.dispatchWrites) root_.debug(std::to_string(k));
    st_.gotoAndStop(k);
  }

  // The repeat button: the item shown, entered anew through the replay screen.
  void Fl_Repeat_sound() {
    root_.stopAllSounds();
    MyAnimal = st_.currentScreen();
    st_.gotoLabel(boards::kReplayLabel, false);
  }

  void replay() {
    root_.debug(std::to_string(st_.currentScreen()));
    st_.gotoAndStop(MyAnimal);
  }

  // The main menu stops the sounds when it is entered.
  void back() {
    root_.sound_double_down_click();
    st_.gotoAndPlay(content::kSceneMenu, 1);
  }

  // An item screen says its item's name as it comes up. It is the screen's own sound, not one
  // the app's operations keep a handle to; it still silences whatever plays, as a quiz
  // question does when its back button returns here.
  void sayName(const Board& b, int k) {
    root_.stopAllSounds();
    root_.services.sound->play(boards::nameSound(b, k));
  }

  AppRoot& root_;
  Stage& st_;
  Field<Int32> Animal{root_.fields, "Animal"};
  Field<Int32> Veg{root_.fields, "Veg"};
  Field<Int32> COL{root_.fields, "COL"};
  Field<Int32> MyAnimal{root_.fields, "MyAnimal"};  // the animal screen the repeat button was tapped on
};

}  // namespace

const Module kBoardsModule{
    "picture boards",
    boards::addBoardsContent,
    [](AppRoot& root) { root.addFeature<PictureBoards>(); },
};

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
// The picture boards. Every item screen wires the same controls; a tile goes by way of the
// dispatch screen, and the repeat button by way of the replay screen, so the item screen is
// always entered anew and its content (picture and spoken name) starts from the beginning,
// also for the item already shown.

#include "boards/boards.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "boards/board_table.h"
#include "boards/parts.h"
#include "content/scenes.h"

namespace lawha::boards {

namespace {

class PictureBoards : public Feature {
 public:
  PictureBoards(AppRoot& root, std::span<const Board> rows) : root_(root), st_(root.stage), rows_(rows) {
    std::vector<std::string> sounds, handlers;
    for (const Board& b : rows_) {
      if (b.indexField && *b.indexField)
        index_.push_back(std::make_unique<Field<Int32>>(root_.fields, b.indexField));
      else {
        root_.registrationFault(std::string("board ") + b.scene + " has no index field of its own");
        index_.push_back(std::make_unique<Field<Int32>>(unnamed_, b.scene));
      }
      if (b.repeat) {
        if (b.repeatField && *b.repeatField)
          repeatField_ = std::make_unique<Field<Int32>>(root_.fields, b.repeatField);
        else
          root_.registrationFault(std::string("board ") + b.scene + " has a repeat button but no field for it");
        handlers.emplace_back(kRepeatHandler);
      }
      for (int k = 1; k <= b.size(); ++k) handlers.push_back(handlerId(b, k));
      handlers.emplace_back(b.backHandler);
      for (const auto& e : b.exercises) handlers.emplace_back(e.handler);
      std::vector<std::string> wires;
      if (b.repeat) wires.emplace_back(kRepeatButton);
      for (int k = 1; k <= b.size(); ++k) wires.push_back(tileName(b, k));
      wires.emplace_back(b.back);
      for (const auto& e : b.exercises) wires.emplace_back(e.control);

      for (int k = 1; k <= b.size(); ++k) {
        st_.bindEntry(b.scene, k, [this, &b, k] { itemScreen(b, k); }, wires);
        st_.bindStateScript(itemClass(b, k), 1, [this, &b, k](Clip&) { sayName(b, k); });
        sounds.push_back(nameSound(b, k));
      }
      st_.bindEntry(b.scene, kDispatchScreen, [this, &b] { dispatch(b); });
      if (b.repeat) st_.bindEntry(b.scene, b.replayScreen, [this] { replay(); });
    }
    st_.requireAssets(sounds);
    root_.claimHandlers(handlers);
  }

 private:
  // The index field of a board: the item its tiles chose last.
  Int32& index(const Board& b) { return *index_[static_cast<std::size_t>(&b - rows_.data())]; }

  // The entry script of item screen k, in the board's own order of steps.
  void itemScreen(const Board& b, int k) {
    for (Step step : b.order) {
      switch (step) {
        case Step::Repeat:
          root_.ctl(kRepeatButton).on(EventType::Click, kRepeatHandler, [this](Event&) {
            Fl_Repeat_sound();
          });
          break;
        case Step::Tiles:
          for (int j = 1; j <= b.size(); ++j)
            root_.ctl(tileName(b, j)).on(EventType::Click, handlerId(b, j), [this, &b, j](Event&) {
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
    st_.gotoAndStop(b.scene, kDispatchScreen);
  }

  void dispatch(const Board& b) {
    int k = index(b);
    if (b.dispatchWrites) root_.debug(std::to_string(k));
    st_.gotoAndStop(k);
  }

  // The repeat button: the item shown, entered anew through the replay screen.
  void Fl_Repeat_sound() {
    root_.stopAllSounds();
    *repeatField_ = st_.currentScreen();
    st_.gotoLabel(kReplayLabel, false);
  }

  void replay() {
    root_.debug(std::to_string(st_.currentScreen()));
    st_.gotoAndStop(*repeatField_);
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
    root_.services.sound->play(nameSound(b, k));
  }

  AppRoot& root_;
  Stage& st_;
  std::span<const Board> rows_;
  FieldRegistry unnamed_;  // where a board without a field name of its own keeps its index
  std::vector<std::unique_ptr<Field<Int32>>> index_;  // by row ("Animal", "Veg", "COL")
  std::unique_ptr<Field<Int32>> repeatField_;  // the item screen the repeat button was tapped on ("MyAnimal")
};

}  // namespace

Module module(std::string name, std::span<const Board> rows, std::vector<content::MenuEntry> menu) {
  std::vector<content::SceneDef> scenes;
  for (const Board& b : rows) {
    content::SceneDef s{b.scene, b.screens, {}, true};
    if (b.repeat) s.labels[b.replayScreen] = kReplayLabel;
    scenes.push_back(std::move(s));
  }
  return {.name = std::move(name),
          .scenes = std::move(scenes),
          .menu = std::move(menu),
          .addContent = [rows](content::Content& c) { addBoardsContent(c, rows); },
          .install = [rows](AppRoot& root) { root.addFeature<PictureBoards>(rows); }};
}

const Module kBoardsModule = module("picture boards", boards(),
                                            {{"bu5", "fl_Scene_5", "الحيوانات", content::kSceneAnimals},
                                             {"bu6", "fl_Scene_6", "النباتات", content::kScenePlants},
                                             {"bu7", "fl_Scene_7", "الألوان", content::kSceneColours}});

}  // namespace lawha::boards

// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers lesson: screen k of "Scene_1" teaches the number k.

#include "lessons/numbers.h"
#include "content/scenes.h"

#include <array>
#include <string>
#include <vector>

#include "lessons/counting.h"
#include "lessons/sticker_panel.h"
#include "lessons/style.h"

namespace lawha::lessons {

namespace {

constexpr const char* kScene = content::kSceneNumbers;
constexpr int kNumbers = 20;
// The lesson's own back button and arrows close the panel here, not where the panel does.
constexpr double kPanelClosedByLesson = 780;

class NumbersLesson : public Feature {
 public:
  explicit NumbersLesson(AppRoot& root)
      : root_(root), st_(root.stage), style_(root, kNumbersStyle, MySoAll_Style), counting_(root, The_Number) {
    std::vector<std::string> wires;
    for (const Wire& w : visitWires()) wires.emplace_back(w.control);
    wires.insert(wires.end(), PictureStyle::kButtons.begin(), PictureStyle::kButtons.end());
    for (const Wire& w : screenWires()) wires.emplace_back(w.control);
    auto firstWires = wires;
    std::erase(firstWires, std::string(kPrevious));  // number 1 has no previous arrow
    st_.bindEntry(kScene, 1, [this] { screen(1); }, firstWires);
    for (int k = 2; k <= kNumbers; ++k) st_.bindEntry(kScene, k, [this, k] { screen(k); }, wires);

    st_.onSceneEntered(kScene, [this] {
      if (st_.currentScreen() != 1) setUpScene();
    });
    installStickerPanel(root_, {"Symbol111_195", kNumbers, [this] { return static_cast<int>(The_Number); }, "Figure_1"});
    std::vector<std::string> handlers{"fl_Graf", "F_Endnumber"};  // the counting figures'
    for (const Wire& w : visitWires()) handlers.emplace_back(w.id);
    for (const Wire& w : screenWires()) handlers.emplace_back(w.id);
    root_.claimHandlers(handlers);
  }

 private:
  // Screen k's entry script. A visit that starts on a later screen (the first letter lesson's
  // previous arrow lands on 20) is set up as the first screen does when the scene is entered.
  void screen(int k) {
    if (k == 1) setUpScene();
    The_Number = k;
    st_.stop();
    F_ArabicEnglishArrow();
    wire(screenWires());
  }

  // A control, the id of its click handler and the handler: the screens' wires come from here.
  struct Wire {
    const char* control;
    const char* id;
    void (NumbersLesson::*handler)();
  };
  static constexpr const char* kPrevious = "button_previous";
  // Wired once a visit, by the first screen's set-up.
  static const std::array<Wire, 4>& visitWires() {
    static constexpr std::array<Wire, 4> wires{{
        {"speedy", "fl_MouseClickHandler_59", &NumbersLesson::openPanel},
        {"book", "fl_book", &NumbersLesson::fl_book},
        {"exercises", "fl_exer", &NumbersLesson::fl_exer},
        {"Englsh_Num", "fl_MouseClickHandler_2", &NumbersLesson::fl_MouseClickHandler_2},
    }};
    return wires;
  }
  // Wired by every screen.
  static const std::array<Wire, 3>& screenWires() {
    static constexpr std::array<Wire, 3> wires{{
        {"bu_back_2", "fl_bu_back_2", &NumbersLesson::fl_bu_back_2},
        {"button_next", "fl_button_next", &NumbersLesson::fl_button_next},
        {kPrevious, "fl_button_previous", &NumbersLesson::fl_button_previous},
    }};
    return wires;
  }
  template <std::size_t N>
  void wire(const std::array<Wire, N>& wires) {
    for (const Wire& w : wires) {
      auto handler = w.handler;
      root_.ctl(w.control).on(EventType::Click, w.id, [this, handler](Event&) { (this->*handler)(); });
    }
  }
  void openPanel() { F_speedy_transfer(root_); }

  // The first screen's steps up to its number: they hold for the whole visit.
  void setUpScene() {
    root_.AdMob_setVisibility_F();
    root_.current_Scene = st_.currentScene();
    wire(visitWires());
    applyStoredForm();
    style_.openStore();
    style_.wireButtons();
    style_.startTick();
  }

  void applyStoredForm() {
    // The main menu fills in the default before the lesson can be reached; should the value
    // still be missing, the default holds.
    auto v = root_.MySoAll_En_OR_Ar ? root_.MySoAll_En_OR_Ar->get("ArEn") : std::nullopt;
    bool arabic = !v || v->empty() || *v == "Arabic";
    root_.En_OR_Ar = arabic;
    root_.ctl("Englsh_Num").gotoAndStop(arabic ? 1 : 2);
    showLabels(arabic ? 'e' : 'a', false);  // the chosen form's labels show as drawn
  }

  // The numeral labels of one form: `e1`..`e3` with `SE1`..`SE20`, or `a1`..`a3` with `SA1`..`SA20`.
  void showLabels(char form, bool shown) {
    std::string f(1, form), F(1, static_cast<char>(form - 'a' + 'A'));
    for (int i = 1; i <= 3; ++i) root_.ctl("speedy." + f + std::to_string(i)).setVisible(shown);
    for (int i = 1; i <= kNumbers; ++i) root_.ctl("STIKER.S" + F + std::to_string(i)).setVisible(shown);
  }
  void fl_STIKER_A() {
    showLabels('e', false);
    showLabels('a', true);
  }
  void fl_STIKER_E() {
    showLabels('a', false);
    showLabels('e', true);
  }

  void fl_MouseClickHandler_2() {
    root_.sound_double_down_click();
    bool arabic = !root_.En_OR_Ar;
    root_.En_OR_Ar = arabic;
    root_.ctl("Englsh_Num").gotoAndStop(arabic ? 1 : 2);
    if (auto& store = root_.MySoAll_En_OR_Ar) {
      store->set("ArEn", arabic ? "Arabic" : "English");
      store->flush();
    }
    F_ArabicEnglishArrow();
    arabic ? fl_STIKER_A() : fl_STIKER_E();
  }

  void F_ArabicEnglishArrow() {
    int k = The_Number, western = root_.En_OR_Ar ? 0 : 100;
    root_.ctl("button_next.Sayılar").gotoAndStop(k + 1 + western);
    root_.ctl("button_previous.Sayılar").gotoAndStop(k - 1 + western);
    root_.ctl("Rakamlar").gotoAndStop(k + 1 + western);
  }

  void fl_book() {
    style_.stopTick();
    root_.sound_double_down_click();
    st_.gotoAndStop(root_.En_OR_Ar ? content::kSceneWritingArabic : content::kSceneWritingWestern, 1);
  }

  void fl_exer() {
    style_.stopTick();
    root_.sound_double_down_click();
    st_.gotoAndPlay(content::kSceneQuiz1, 1);
  }

  void fl_bu_back_2() {
    root_.ctl("STIKER").setY(kPanelClosedByLesson);
    style_.stopTick();
    root_.sound_double_down_click();
    st_.gotoAndPlay(content::kSceneMenu, 1);
  }

  // The arrows start the count of the screen reached over: its figure begins blank.
  void fl_button_next() {
    root_.ctl("Figure_1").gotoAndStop(1);
    root_.ctl("STIKER").setY(kPanelClosedByLesson);
    root_.sound_double_down_click();
    st_.nextScreen();
  }

  void fl_button_previous() {
    root_.ctl("Figure_1").gotoAndStop(1);
    root_.ctl("STIKER").setY(kPanelClosedByLesson);
    root_.sound_double_down_click();
    st_.prevScreen();
  }

  AppRoot& root_;
  Stage& st_;
  Field<Int32> The_Number{root_.fields, "The_Number"};
  Field<StoreHandle> MySoAll_Style{root_.fields, "MySoAll_Style"};
  PictureStyle style_;
  Counting counting_;
};

}  // namespace

void installNumbersLesson(AppRoot& root) { root.addFeature<NumbersLesson>(); }

}  // namespace lawha::lessons

// The numbers lesson: screen k of "Scene_1" teaches the number k.

#include "lessons/numbers.h"

#include <string>
#include <vector>

#include "lessons/counting.h"
#include "lessons/sticker_panel.h"
#include "lessons/style.h"

namespace lawha {

namespace {

constexpr const char* kScene = "Scene_1";
constexpr int kNumbers = 20;
// The lesson's own back button and arrows close the panel here, not where the panel does.
constexpr double kPanelClosedByLesson = 780;

class NumbersLesson : public Feature {
 public:
  explicit NumbersLesson(AppRoot& root)
      : root_(root), st_(root.stage), style_(root, kNumbersStyle, MySoAll_Style), counting_(root, The_Number) {
    const std::vector<std::string> firstScreenWires{"speedy",       "book",        "exercises",  "Englsh_Num",
                                                    "style_Animal", "style_Plant", "style_Thing"};
    auto wires = firstScreenWires;
    wires.insert(wires.end(), {"bu_back_2", "button_next"});  // number 1 has no previous arrow
    st_.bindEntry(kScene, 1, [this] { screen(1); }, wires);
    wires.emplace_back("button_previous");
    for (int k = 2; k <= kNumbers; ++k) st_.bindEntry(kScene, k, [this, k] { screen(k); }, wires);

    st_.onSceneEntered(kScene, [this] {
      if (st_.currentScreen() != 1) setUpScene();
    });
    installStickerPanel(root_, {"Symbol111_195", kNumbers, [this] { return static_cast<int>(The_Number); }, "Figure_1"});

    root_.fields.add("The_Number", [this] { return printValue(The_Number); });
    root_.fields.add("MySoAll_Style", [this] { return printValue(MySoAll_Style); });
  }

 private:
  // Screen k's entry script. A visit that starts on a later screen (the first letter lesson's
  // previous arrow lands on 20) is set up as the first screen does when the scene is entered.
  void screen(int k) {
    if (k == 1) setUpScene();
    The_Number = k;
    st_.stop();
    F_ArabicEnglishArrow();
    root_.ctl("bu_back_2").on(EventType::Click, "fl_bu_back_2", [this](Event&) { fl_bu_back_2(); });
    root_.ctl("button_next").on(EventType::Click, "fl_button_next", [this](Event&) { fl_button_next(); });
    root_.ctl("button_previous").on(EventType::Click, "fl_button_previous", [this](Event&) { fl_button_previous(); });
  }

  // The first screen's steps up to its number: they hold for the whole visit.
  void setUpScene() {
    root_.AdMob_setVisibility_F();
    root_.ctl("speedy").on(EventType::Click, "fl_MouseClickHandler_59", [this](Event&) { F_speedy_transfer(root_); });
    root_.ctl("book").on(EventType::Click, "fl_book", [this](Event&) { fl_book(); });
    root_.current_Scene = st_.currentScene();
    root_.ctl("exercises").on(EventType::Click, "fl_exer", [this](Event&) { fl_exer(); });
    root_.ctl("Englsh_Num").on(EventType::Click, "fl_MouseClickHandler_2", [this](Event&) { fl_MouseClickHandler_2(); });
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
    st_.gotoAndStop(root_.En_OR_Ar ? "Scene_WNA" : "Scene_WNE", 1);
  }

  void fl_exer() {
    style_.stopTick();
    root_.sound_double_down_click();
    st_.gotoAndPlay("Scene_Tra1", 1);
  }

  void fl_bu_back_2() {
    root_.ctl("STIKER").setY(kPanelClosedByLesson);
    style_.stopTick();
    root_.sound_double_down_click();
    st_.gotoAndPlay("Scene_MAin", 1);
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
  Int32 The_Number;
  StoreHandle MySoAll_Style;
  PictureStyle style_;
  Counting counting_;
};

}  // namespace

void installNumbersLesson(AppRoot& root) { root.addFeature<NumbersLesson>(); }

}  // namespace lawha

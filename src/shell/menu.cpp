// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the start screen, the main menu, the Back and Menu keys and the effect clip.

#include "shell/parts.h"
#include "content/scenes.h"

#include "app/build_config.h"

namespace lawha::shell {

namespace {

std::string percentEncode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

class Shell : public Feature {
 public:
  explicit Shell(AppRoot& root) : root_(root), st_(root.stage) {
    st_.bindEntry(content::kSceneStartUp, 1, [] {});  // the adverts set themselves up here; then it plays on
    st_.bindEntry(content::kSceneStart, 1, [this] { startScreen(); }, {"exit_btn", "ourApps1", "ADSRoll1", "a000", "ExitClipe"});
    for (int k = 3; k <= 8; ++k) st_.bindEntry(content::kSceneStart, k, [this] { outPro = 1; });

    // The main menu's buttons are the features' own, from their module rows.
    std::vector<std::string> menuWires{"exit_btn", "aBackk", "ExitClipe"};
    std::vector<std::string> handlers{"fl_CloseWindow", "aBackkaa", "aa", "fl_GoogolePlayButton2", "fl_ADSRoll1"};
    for (const auto& b : st_.content().menu) {
      menuWires.push_back(b.button);
      handlers.push_back(b.handler);
    }
    st_.bindEntry(content::kSceneMenu, 1, [this] { mainMenu(); }, menuWires);
    root_.claimHandlers(handlers);

    st_.bindStateScript("Symbol3_11_1032", 40, [](Clip& clip) {
      clip.removeFromParent();
      clip.stop();
    });
    st_.requireAssets({"ta_2", "ta_4", "ta_7", "ta_8", "ta_9", "ta_10", "zapspla", "zaps"});
  }

  static std::string storePage() { return std::string(build::kStorePage) + "?id=" + percentEncode(build::kDeveloperId); }

 private:
  void startScreen() {
    outPro = 0;
    root_.ctl("exit_btn").on(EventType::PointerDown, "fl_CloseWindow", [this](Event&) { fl_CloseWindow(); });
    st_.application().addListener(EventType::KeyDown, "onKeyDown1", [this](Event& e) { onKeyDown1(e); });
    st_.stop();
    root_.AdMob_setVisibility_F();
    root_.AdMob_setVisibility_F();
    root_.ctl("ourApps1").on(EventType::PointerUp, "fl_GoogolePlayButton2", [this](Event&) { openStorePage(); });
    root_.ctl("ADSRoll1").on(EventType::PointerUp, "fl_ADSRoll1", [this](Event&) { openStorePage(); });
    root_.ctl("a000").on(EventType::Click, "aa", [this](Event&) {
      root_.stopAllSounds();
      st_.gotoAndStop(content::kSceneMenu, 1);
    });
  }

  void mainMenu() {
    root_.stopAllSounds();
    outPro = 0;
    root_.ctl("exit_btn").on(EventType::PointerDown, "fl_CloseWindow", [this](Event&) { fl_CloseWindow(); });
    root_.ctl("aBackk").on(EventType::Click, "aBackkaa", [this](Event&) { st_.gotoAndStop(content::kSceneStart, 1); });

    root_.runMenuResets();
    root_.mySoundChanel1 = nullptr;

    // The default is for this run only: the store is not written back here.
    root_.MySoAll_En_OR_Ar = root_.services.storage->open("Rapor0");
    std::string form = "Arabic";
    if (auto& store = root_.MySoAll_En_OR_Ar) {
      auto v = store->get("ArEn");
      if (!v || v->empty()) store->set("ArEn", "Arabic");
      form = *store->get("ArEn");
    }
    root_.En_OR_Ar = form == "Arabic";

    st_.stop();
    root_.current_Scene = st_.currentScene();
    // Each stops all sounds, calls the click hook and opens its scene.
    for (const auto& b : st_.content().menu) {
      std::string scene = b.scene;
      root_.ctl(b.button).on(EventType::Click, b.handler, [this, scene](Event&) { jump(scene); });
    }
    root_.Count_the_shapes = 0;
  }

  void jump(const std::string& scene) {
    root_.stopAllSounds();
    root_.sound_double_down_click();
    st_.gotoAndPlay(scene, 1);
  }

  void openStorePage() {
    root_.services.browser->open(storePage(), "_blank");
  }

  void fl_CloseWindow() {
    root_.stopAllSounds();
    showExitPanel();
    root_.AdMob_setVisibility_F();
  }

  // The panel wires its buttons (and hides itself) on entering its second state, one tick
  // after its screen shows; a child quick enough to ask before then still gets a working panel.
  void showExitPanel() {
    Ctl panel = root_.ctl("ExitClipe");
    if (panel.state() == 1) panel.gotoAndStop(2);
    panel.setVisible(true);
  }

  void onKeyDown1(Event& e) {
    if (e.key != Key::Back && e.key != Key::Menu) return;  // other keys keep their normal effect
    if (outPro == 0) {
      if (st_.currentLabel() == "EXitPanel") {
        if (!root_.ctl("ExitClipe").visible()) {
          root_.stopAllSounds();
          showExitPanel();
          root_.AdMob_setVisibility_F();
        }
      } else {
        st_.runLeaveSteps(st_.currentScene());
        root_.stopAllSounds();
        st_.gotoAndStop(content::kSceneMenu, 1);
        root_.stopAllSounds();
      }
    }
    e.preventDefault();
    e.stopImmediatePropagation();
  }

  AppRoot& root_;
  Stage& st_;
  Field<Int32> outPro{root_.fields, "outPro"};  // 1 while the start screen's promotion plays
};

}  // namespace

void installMenu(AppRoot& root) { root.addFeature<Shell>(); }

std::string storePageUrl() { return Shell::storePage(); }

}  // namespace lawha::shell

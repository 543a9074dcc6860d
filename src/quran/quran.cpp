// SPDX-License-Identifier: GPL-3.0-or-later
// The surah menu (screen 1 of "Scene_Quran"), its eight surah buttons and the eight surah
// screens, each a row of the surah table read by one reader.

#include "quran/quran.h"

#include <algorithm>
#include <array>

#include "quran/parts.h"
#include "quran/reader.h"
#include "quran/surahs.h"

namespace lawha::quran {

namespace {

class QuranSection : public Feature {
 public:
  explicit QuranSection(AppRoot& root) : root_(root), st_(root.stage), reader_(root) {
    st_.bindEntry(quran::kScene, 1, [this] { menu(); }, {"ToBackButton"});
    std::vector<std::string> assets{quran::kStars};
    std::vector<std::string> handlers{"fl_ClickToGoToAndPlayFromFrame", "fl_Return3"};
    for (const Surah& s : quran::surahs()) {
      st_.bindStateScript(s.button, 1, [this, &s](Clip& button) {
        button.addListener(EventType::Click, "fl_ClickToGoToAndPlayFromFrame",
                           [this, &s](Event&) { st_.gotoLabel(s.label, true); });
      });
      std::vector<std::string> wires{"B_Agin_part", "button_Return3", "B_Book"};
      wires.insert(wires.end(), s.markers.begin(), s.markers.end());  // read without a test
      st_.bindEntry(quran::kScene, s.screen, [this, &s] { screen(s); }, wires);
      for (const auto* list : {&s.sounds, &s.pictures, &s.gifts}) assets.insert(assets.end(), list->begin(), list->end());
      handlers.insert(handlers.end(), {s.next, s.again, s.book});
    }
    st_.requireAssets(assets);
    root_.claimHandlers(handlers);
    // The gift states' own script: a gift that a press let hop stops when it comes back to rest.
    for (const char* gift : {"G001001", "G001002"}) st_.bindStateScript(gift, 1, [](Clip& g) { g.stop(); });

    // Whatever way the child leaves, nothing of the reader stays above the screens that follow.
    st_.onSceneLeft(quran::kScene, [this] { reader_.removeClips(); });

    for (std::size_t i = 0; i < X.size(); ++i) {
      root_.fields.add("X" + std::to_string(i), [this, i] { return printValue(X[i]); });
      root_.fields.add("Y" + std::to_string(i), [this, i] { return printValue(Y[i]); });
    }
  }

 private:
  void menu() {
    st_.stop();
    root_.ctl("ToBackButton").on(EventType::Click, "Return_To_The_Scene", [this](Event& e) { root_.Return_To_The_Scene(e); });
    reader_.prepare();
    root_.AdMob_setVisibility_F();
  }

  void screen(const Surah& s) {
    st_.stop();
    reader_.AlSoura = s.number;
    reader_.AlAeh = 0;
    reader_.part_of_Soura = 1;
    std::vector<double> xs, ys;
    for (std::size_t slot = 0; slot < s.markers.size(); ++slot) {
      Ctl marker = root_.ctl(s.markers[slot]);
      if (s.markers[slot] == "positionBSM") {
        reader_.X_BSM = marker.x();
        reader_.Y_BSM = marker.y();
        xs.push_back(reader_.X_BSM);
        ys.push_back(reader_.Y_BSM);
      } else if (slot < X.size()) {
        X[slot] = marker.x();
        Y[slot] = marker.y();
        xs.push_back(X[slot]);
        ys.push_back(Y[slot]);
      }
    }
    reader_.ArrayGift = quran::Reader::Gifts{};
    reader_.pos_GiftX = xs;
    reader_.pos_GiftY = ys;
    reader_.start(s);
    root_.ctl("B_Agin_part").on(EventType::Click, s.again, [this, &s](Event&) { reader_.again(s); });
    root_.ctl("button_Return3").on(EventType::Click, "fl_Return3", [this](Event&) { fl_Return3(); });
    root_.ctl("B_Book").on(EventType::Click, s.book, [this, &s](Event&) { reader_.book(s); });
  }

  void fl_Return3() {
    reader_.clear();
    st_.gotoAndStop(1);
  }

  AppRoot& root_;
  Stage& st_;
  quran::Reader reader_;
  std::array<double, 7> X{}, Y{};  // gift slots 0 to 6 as the screen's markers give them
};

}  // namespace

const Module kQuranModule{
    .name = "quran",
    .scenes = {[] {
      // The surah menu, then each surah's screen, labelled with its name.
      content::SceneDef scene{quran::kScene, 1};
      for (const auto& s : quran::surahs()) {
        scene.screens = std::max(scene.screens, s.screen);
        scene.labels[s.screen] = s.label;
      }
      return scene;
    }()},
    .menu = {{"QuranButton", "fl_Quran", "القرآن الكريم", content::kSceneQuran, true}},
    .addContent = [](content::Content& c) { addQuranContent(c); },
    .install = [](AppRoot& root) { root.addFeature<QuranSection>(); },
};

}  // namespace lawha::quran

#pragma once
// The root object: the shared fields of every feature, the return address, the shared sound
// channel, and the way features reach the stage and the platform services.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/fields.h"
#include "platform/control.h"
#include "platform/services.h"
#include "platform/stage.h"

namespace lawha {

// A feature folder's own state and handlers; made at start-up and living for the run.
class Feature {
 public:
  virtual ~Feature() = default;
};

// What the root needs of the adverts feature: showing and hiding the banner. False when
// there is no banner to change.
class BannerControl {
 public:
  virtual ~BannerControl() = default;
  virtual bool setBannerVisible(bool visible) = 0;
};

class AppRoot {
 public:
  AppRoot(Stage& stage, Services& services);
  AppRoot(const AppRoot&) = delete;
  AppRoot& operator=(const AppRoot&) = delete;

  Stage& stage;
  Services& services;
  FieldRegistry fields;

  // --- Shared fields.
  Text current_Scene;             // the return address
  SoundHandle mySoundChanel1;     // the sound last started by an operation
  bool En_OR_Ar = false;          // true: Arabic-Indic digits
  StoreHandle MySoAll_En_OR_Ar;   // the open store "Rapor0"
  Int32 Count_the_shapes;
  Int32 The_Letter;
  std::vector<std::weak_ptr<DisplayObject>> BoxArray;  // strokes on the writing board
  std::shared_ptr<Shape> pencilDraw;   // the stroke being drawn
  double lineSize = 0;
  double currentColor = 0;
  double pen_ = 0;
  double Later = 0;
  Int32 outPro;

  // --- Helpers every feature shares.
  Ctl ctl(std::string_view path) const { return stage.control(path); }
  void stopAllSounds();
  // Stops all sounds, starts the library sound and keeps its handle in mySoundChanel1.
  SoundHandle playSound(const std::string& cls);
  void debug(std::string_view text);

  // --- Shared operations of the shell, named as the app names them.
  void sound_EndNumber();          // praise: one of six sounds, even odds
  void sound_The_Gift_UP();        // the wrong-answer sound
  void sound_ThE_GIFT();           // the gift sound
  void sound_double_down_click() {}  // the click hook: plays nothing, changes nothing
  void Return_To_The_Scene(Event& e);  // screen 1 of the return address, stopped there
  void AdMob_setVisibility_F();    // hide the banner
  void AdMob_setVisibility_T();    // show the banner
  BannerControl* banner = nullptr;  // set by the adverts feature

  static constexpr const char* kPraise[6] = {"ta_2", "ta_4", "ta_7", "ta_8", "ta_9", "ta_10"};

  template <class F, class... Args>
  F& addFeature(Args&&... args) {
    auto f = std::make_unique<F>(*this, std::forward<Args>(args)...);
    F& ref = *f;
    features_.push_back(std::move(f));
    return ref;
  }

 private:
  std::vector<std::unique_ptr<Feature>> features_;
};

// Field printers for the driver.
std::string printValue(bool v);
std::string printValue(double v);
std::string printValue(const Int32& v);
std::string printValue(const Text& v);
std::string printValue(const SoundHandle& v);
std::string printValue(const StoreHandle& v);

}  // namespace lawha

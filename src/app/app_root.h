// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The root object: the shared fields of every feature, the return address, the shared sound
// channel, and the way features reach the stage and the platform services.

#include <functional>
#include <map>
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
  Field<Text> current_Scene{fields, "current_Scene"};                // the return address
  Field<SoundHandle> mySoundChanel1{fields, "mySoundChanel1"};       // the sound last started by an operation
  Field<bool> En_OR_Ar{fields, "En_OR_Ar"};                          // true: Arabic-Indic digits
  Field<StoreHandle> MySoAll_En_OR_Ar{fields, "MySoAll_En_OR_Ar"};   // the open store "Rapor0"
  Field<Int32> Count_the_shapes{fields, "Count_the_shapes"};         // the counting lessons' taps so far
  Field<Int32> The_Letter{fields, "The_Letter"};                     // the first letter lesson's letter

  // Steps the main menu runs to put the features that keep state across visits back to
  // their start; each feature adds its own.
  void addMenuReset(std::function<void()> step) { menuResets_.push_back(std::move(step)); }
  void runMenuResets() {
    for (auto& step : menuResets_) step();
  }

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
  void returnToScene();                // the same, outside a handler
  void AdMob_setVisibility_F();    // hide the banner
  void AdMob_setVisibility_T();    // show the banner
  BannerControl* banner = nullptr;  // set by the adverts feature

  static constexpr const char* kPraise[6] = {"ta_2", "ta_4", "ta_7", "ta_8", "ta_9", "ta_10"};

  // --- Registration. What one module installs must not reach into another's: the faults
  // found here keep the app from starting, as the content's faults do.
  // The module installing from now on.
  void beginModule(const std::string& name);
  // The named handler ids a module wires. One id belongs to one module: two would each take
  // the other's handler for their own on a shared target. The root's shared operations
  // (Return_To_The_Scene) are no module's.
  void claimHandlers(const std::vector<std::string>& ids);
  // A fault of a feature's own rows (a board without an index field of its own).
  void registrationFault(std::string what) { faults_.push_back(std::move(what)); }
  std::vector<std::string> registrationFaults() const;

  template <class F, class... Args>
  F& addFeature(Args&&... args) {
    auto f = std::make_unique<F>(*this, std::forward<Args>(args)...);
    F& ref = *f;
    features_.push_back(std::move(f));
    return ref;
  }

 private:
  std::vector<std::unique_ptr<Feature>> features_;
  std::vector<std::function<void()>> menuResets_;
  std::string module_ = "the root";
  std::map<std::string, std::string> handlerOwners_;  // handler id -> module
  std::vector<std::string> faults_;
};

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_root.h"
#include "content/scenes.h"

#include "platform/trace.h"

namespace lawha {

AppRoot::AppRoot(Stage& s, Services& svc) : stage(s), services(svc) {}

// Call this before a module registers anything: later handler claims and field declarations are
// charged to `name` until the next call. Fields built along with the root keep the registry's
// initial owner.
void AppRoot::beginModule(const std::string& name) {
  module_ = name;
  fields.setOwner(name);
  stage.setBinder(name);
}

void AppRoot::claimHandlers(const std::vector<std::string>& ids) {
  for (const auto& id : ids) {
    // try_emplace keeps the first owner, so a module may claim the same id again without a fault,
    // and a third claimant is still reported against the first.
    auto [it, fresh] = handlerOwners_.try_emplace(id, module_);
    if (!fresh && it->second != module_) {
      faults_.push_back("handler " + id + " is used by two modules, " + it->second + " and " + module_);
    }
  }
}

std::vector<std::string> AppRoot::registrationFaults() const {
  std::vector<std::string> all = fields.faults();
  all.insert(all.end(), faults_.begin(), faults_.end());
  return all;
}

void AppRoot::stopAllSounds() {
  services.sound->stopAll();
}

SoundHandle AppRoot::playSound(const std::string& cls) {
  // Stopping has to come first; after play() it would silence the new sound too.
  stopAllSounds();
  mySoundChanel1 = services.sound->play(cls);
  return mySoundChanel1;
}

void AppRoot::debug(std::string_view text) {
  services.debug->write(text);
}

void AppRoot::sound_EndNumber() {
  // The bound must equal the length of kPraise, or the lookup could run past its end.
  int index = services.random->index(6);
  playSound(kPraise[index]);
}

void AppRoot::sound_The_Gift_UP() { playSound("zapspla"); }

void AppRoot::sound_ThE_GIFT() { playSound("zaps"); }

void AppRoot::Return_To_The_Scene(Event&) { returnToScene(); }

void AppRoot::returnToScene() {
  // The return address is written by the main menu before any caller can be reached; should
  // it ever be unset, the main menu is the safe place to land.
  stage.gotoAndStop(current_Scene.value_or(content::kSceneMenu), 1);
}

void AppRoot::AdMob_setVisibility_F() {
  // `banner` is null until a feature sets it; that case and a refusal by the banner end in the
  // same debug line.
  if (!banner || !banner->setBannerVisible(false)) debug(" no ad present to change visibility of!");
}

void AppRoot::AdMob_setVisibility_T() {
  if (!banner || !banner->setBannerVisible(true)) debug(" no ad present to change visibility of!");
}

}  // namespace lawha

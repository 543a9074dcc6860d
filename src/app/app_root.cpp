// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_root.h"
#include "content/scenes.h"

#include "platform/trace.h"

namespace lawha {

AppRoot::AppRoot(Stage& s, Services& svc) : stage(s), services(svc) {}

void AppRoot::stopAllSounds() {
  services.sound->stopAll();
}

SoundHandle AppRoot::playSound(const std::string& cls) {
  stopAllSounds();
  mySoundChanel1 = services.sound->play(cls);
  return mySoundChanel1;
}

void AppRoot::debug(std::string_view text) {
  services.debug->write(text);
}

void AppRoot::sound_EndNumber() {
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
  if (!banner || !banner->setBannerVisible(false)) debug(" no ad present to change visibility of!");
}

void AppRoot::AdMob_setVisibility_T() {
  if (!banner || !banner->setBannerVisible(true)) debug(" no ad present to change visibility of!");
}

}  // namespace lawha

#include "app/app_root.h"

#include "platform/trace.h"

namespace lawha {

std::string printValue(bool v) { return v ? "true" : "false"; }
std::string printValue(double v) { return formatNumber(v); }
std::string printValue(const Int32& v) { return std::to_string(static_cast<std::int32_t>(v)); }
std::string printValue(const Text& v) { return v ? *v : "none"; }
std::string printValue(const SoundHandle& v) { return v ? v->cls() : "none"; }
std::string printValue(const StoreHandle& v) { return v ? v->name() : "none"; }

AppRoot::AppRoot(Stage& s, Services& svc) : stage(s), services(svc) {
  fields.add("current_Scene", [this] { return printValue(current_Scene); });
  fields.add("mySoundChanel1", [this] { return printValue(mySoundChanel1); });
  fields.add("En_OR_Ar", [this] { return printValue(En_OR_Ar); });
  fields.add("MySoAll_En_OR_Ar", [this] { return printValue(MySoAll_En_OR_Ar); });
  fields.add("Count_the_shapes", [this] { return printValue(Count_the_shapes); });
  fields.add("The_Letter", [this] { return printValue(The_Letter); });
  fields.add("BoxArray", [this] { return std::to_string(BoxArray.size()); });
  fields.add("lineSize", [this] { return printValue(lineSize); });
  fields.add("currentColor", [this] { return printValue(currentColor); });
  fields.add("pen_", [this] { return printValue(pen_); });
  fields.add("Later", [this] { return printValue(Later); });
  fields.add("outPro", [this] { return printValue(outPro); });
}

void AppRoot::stopAllSounds() {
  if (services.sound) services.sound->stopAll();
}

SoundHandle AppRoot::playSound(const std::string& cls) {
  stopAllSounds();
  mySoundChanel1 = services.sound ? services.sound->play(cls) : nullptr;
  return mySoundChanel1;
}

void AppRoot::debug(std::string_view text) {
  if (services.debug) services.debug->write(text);
}

void AppRoot::sound_EndNumber() {
  int index = services.random ? services.random->index(6) : 0;
  playSound(kPraise[index]);
}

void AppRoot::sound_The_Gift_UP() { playSound("zapspla"); }

void AppRoot::sound_ThE_GIFT() { playSound("zaps"); }

void AppRoot::Return_To_The_Scene(Event&) {
  // The return address is written by the main menu before any caller can be reached; should
  // it ever be unset, the main menu is the safe place to land.
  stage.gotoAndStop(current_Scene.value_or("Scene_MAin"), 1);
}

void AppRoot::AdMob_setVisibility_F() {
  if (!banner || !banner->setBannerVisible(false)) debug(" no ad present to change visibility of!");
}

void AppRoot::AdMob_setVisibility_T() {
  if (!banner || !banner->setBannerVisible(true)) debug(" no ad present to change visibility of!");
}

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The banner and full-screen adverts and the advert wait clip.
//
// Every request this app sends must carry the child-directed and under-age-of-consent tags.
// Requests are therefore allowed only once both tags have been set and handed back to the
// package; until then (or when that failed) the adverts behave as on a device without an
// advertising package. No advert failure, reported or thrown, goes past this feature: it is
// written to the debug output and the app goes on.

#include <memory>
#include <optional>
#include <string>

#include "app/app_root.h"
#include "platform/ads.h"

namespace lawha::shell {

class Adverts : public Feature, public BannerControl {
  AppRoot& root_;  // first: the fields below register with it

 public:
  explicit Adverts(AppRoot& root);

  // --- Fields.
  static std::string setOrNone(const auto& handle) { return handle ? "set" : "none"; }
  // Set once, when the package delivers it.
  Field<std::shared_ptr<BannerView>> _adView{root_.fields, "_adView", [this] { return setOrNone(_adView); }};
  // As read, tagged and handed back at start-up.
  Field<RequestConfiguration> requestConfiguration{root_.fields, "requestConfiguration", [this] {
    return std::string("child-directed=") + (requestConfiguration.tagForChildDirectedTreatment ? "1" : "0") +
           " under-age=" + (requestConfiguration.tagForUnderAgeOfConsent ? "1" : "0");
  }};
  Field<std::shared_ptr<FullScreenAd>> _interstitial{root_.fields, "_interstitial",
                                                     [this] { return setOrNone(_interstitial); }};
  Field<Int32> ReadyAdOk{root_.fields, "ReadyAdOk"};  // 111: the last readiness check found a loaded advert; else 0

  // --- Operations.
  void startUp();                    // the start-up screen's set-up
  void AdMob__BanerBaene_installx();  // create the full-screen advert once, then load one
  void is_AdMob_showPending();       // readiness check
  void AdMob_showPending();          // show a loaded advert, else load one
  void AdMob__BanerBaene_install() {}  // the wait clip's closing call; nothing to do

  // True once every request is sure to carry both tags.
  bool requestsTagged() const { return tagged_; }

  // BannerControl: false when there is no banner to change or the change failed.
  bool setBannerVisible(bool visible) override;

 private:
  std::optional<std::string> setUp();
  void bannerArrived(std::shared_ptr<BannerView> view);
  AdStatus requestFullScreen();
  void waitClipCheck(Clip& clip);

  AdvertPackage* ads_;
  bool tagged_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // package callbacks check it before reaching us
};

// The adverts feature of this app, or nothing before it is installed.
Adverts* advertsOf(AppRoot& root);

void installAdverts(AppRoot& root);

}  // namespace lawha::shell

// SPDX-License-Identifier: GPL-3.0-or-later
// The banner and full-screen adverts, their start-up set-up and the advert wait clip.

#include "shell/adverts.h"
#include "content/scenes.h"

#include <exception>
#include <utility>

#include "app/build_config.h"

namespace lawha::shell {

namespace {

constexpr const char* kNoAd = " no ad present to change visibility of!";
constexpr int kReady = 111;

// The full-screen advert's events and what each handler does; the names are the listener ids.
struct FullScreenHandler {
  FullScreenEvent event;
  const char* id;
  bool loadsNext;
};
constexpr FullScreenHandler kFullScreenHandlers[] = {
    {FullScreenEvent::Dismissed, "dismissedHandler", true},
    {FullScreenEvent::Shown, "showHandler", false},
    {FullScreenEvent::FailedToShow, "failedToShowHandler", false},
};

// Runs steps against the package. A failure, reported by value or thrown, ends the run of
// steps and comes back as its own text.
template <class Steps>
std::optional<std::string> attempt(Steps&& steps) {
  try {
    AdStatus s = steps();
    if (!s.ok()) return s.error;
    return std::nullopt;
  } catch (const std::exception& e) {
    std::string what = e.what();
    return what.empty() ? std::string("advert failure") : what;
  } catch (...) {
    return std::string("advert failure");
  }
}

}  // namespace

Adverts::Adverts(AppRoot& root) : root_(root), ads_(root.services.ads) {
  root_.banner = this;
  ads_->attachDisplay(root_.stage.overlay());

  Stage& st = root_.stage;
  // Binds over the shell's empty start-up script; the root plays on into the start screen.
  st.bindEntry(content::kSceneStartUp, 1, [this] { startUp(); });

  st.bindStateScript("SymbolWitePcopy2_76", 2, [this](Clip& clip) { waitClipCheck(clip); });
  st.bindStateScript("SymbolWitePcopy2_76", 18, [this](Clip&) {
    root_.stopAllSounds();
    root_.ctl("griaffe_btn").gotoAndStop(1);
    AdMob_showPending();
  });
  st.bindStateScript("SymbolWitePcopy2_76", 48, [this](Clip& clip) {
    clip.stop();
    AdMob__BanerBaene_install();
    root_.AdMob_setVisibility_T();
  });

}

void Adverts::startUp() {
  if (auto failure = setUp()) root_.debug(*failure);
  ReadyAdOk = 0;
  root_.AdMob_setVisibility_F();  // the banner view has not arrived yet: only the debug message
  AdMob__BanerBaene_installx();
}

std::optional<std::string> Adverts::setUp() {
  return attempt([this]() -> AdStatus {
    if (!ads_->isSupported() || !ads_->isAdMobSupported()) return {};
    if (auto s = ads_->setUpAdMob(); !s.ok()) return s;
    if (auto s = ads_->readRequestConfiguration(requestConfiguration); !s.ok()) return s;
    requestConfiguration.tagForUnderAgeOfConsent = true;
    requestConfiguration.tagForChildDirectedTreatment = true;
    if (auto s = ads_->setRequestConfiguration(requestConfiguration); !s.ok()) return s;
    tagged_ = true;
    if (auto s = ads_->initialise(); !s.ok()) return s;
    std::weak_ptr<int> alive = alive_;
    return ads_->createBannerView([this, alive](std::shared_ptr<BannerView> view) {
      if (!alive.expired()) bannerArrived(std::move(view));
    });
  });
}

void Adverts::bannerArrived(std::shared_ptr<BannerView> view) {
  if (!tagged_ || _adView) return;  // only a tagged package delivers a banner, and only once
  auto failure = attempt([&]() -> AdStatus {
    if (!view) return AdStatus::failed("the banner view did not arrive");
    _adView = view;
    if (auto s = view->setUnitId(build::kBannerUnitId); !s.ok()) return s;
    if (auto s = view->setAdaptiveSize(); !s.ok()) return s;
    if (auto s = view->setPlacement(VerticalPlace::Bottom, HorizontalPlace::Centre); !s.ok()) return s;
    if (auto s = view->load(ads_->defaultRequest()); !s.ok()) return s;
    return view->show();
  });
  if (failure) root_.debug(*failure);
}

bool Adverts::setBannerVisible(bool visible) {
  if (!tagged_ || !_adView) return false;
  return !attempt([&] { return visible ? _adView->show() : _adView->hide(); });
}

AdStatus Adverts::requestFullScreen() {
  if (!tagged_ || !_interstitial) return {};  // an untagged request is never sent
  return _interstitial->load(ads_->defaultRequest());
}

void Adverts::AdMob__BanerBaene_installx() {
  root_.debug("loadInterstitial");
  auto failure = attempt([this]() -> AdStatus {
    if (!tagged_ || !ads_->isSupported() || !ads_->isFullScreenSupported()) return {};
    if (!_interstitial) {
      _interstitial = ads_->createFullScreenAd();
      if (!_interstitial) return AdStatus::failed("the full-screen advert could not be created");
      if (auto s = _interstitial->setUnitId(build::kFullScreenUnitId); !s.ok()) return s;
      for (const auto& h : kFullScreenHandlers) {
        bool loadsNext = h.loadsNext;
        std::weak_ptr<int> alive = alive_;
        auto s = _interstitial->subscribe(h.event, h.id, [this, alive, loadsNext](FullScreenEvent) {
          if (alive.expired() || !loadsNext) return;
          if (auto f = attempt([this] { return requestFullScreen(); })) root_.debug(*f);
        });
        if (!s.ok()) return s;
      }
    }
    return requestFullScreen();
  });
  if (failure) root_.debug(*failure);
}

void Adverts::is_AdMob_showPending() {
  if (!_interstitial) return;
  // Failures here are of no interest to anyone: the next check tries again.
  (void)attempt([this]() -> AdStatus {
    if (_interstitial->isLoaded()) {
      ReadyAdOk = kReady;
      return {};
    }
    return requestFullScreen();
  });
}

void Adverts::AdMob_showPending() {
  root_.debug("showInterstitial");
  if (!_interstitial) return;
  auto failure = attempt([this]() -> AdStatus {
    if (_interstitial->isLoaded()) {
      root_.stopAllSounds();
      return _interstitial->show();
    }
    return requestFullScreen();
  });
  if (failure) root_.debug(kNoAd);
}

void Adverts::waitClipCheck(Clip& clip) {
  is_AdMob_showPending();
  if (ReadyAdOk != kReady)
    clip.gotoLabel("EXitPanelWait", false);
  else
    root_.AdMob_setVisibility_F();
  ReadyAdOk = 0;
}

Adverts* advertsOf(AppRoot& root) { return dynamic_cast<Adverts*>(root.banner); }

void installAdverts(AppRoot& root) { root.addFeature<Adverts>(); }

}  // namespace lawha::shell

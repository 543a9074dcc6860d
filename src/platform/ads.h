// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The advertising package, as the app reaches it: support checks, set-up, the request
// configuration with its child-directed tags, a banner view and a full-screen advert.
// Failures come back by value; events (the banner view's arrival, the full-screen advert's
// dismissed, shown and failed-to-show) arrive later on the event loop, never inside a call.

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace lawha {

class DisplayObject;

// What a call came to: ok, or the package's own words for why not.
struct AdStatus {
  std::string error;  // empty: ok
  bool ok() const { return error.empty(); }
  static AdStatus failed(std::string why) { return {why.empty() ? std::string("advert failure") : std::move(why)}; }
};

// Applies to every request the package sends once it has been handed back.
struct RequestConfiguration {
  bool tagForUnderAgeOfConsent = false;
  bool tagForChildDirectedTreatment = false;
};

// A default request: no keywords, no extras. The package adds the configuration's tags.
struct AdRequest {};

enum class VerticalPlace { Top, Centre, Bottom };
enum class HorizontalPlace { Left, Centre, Right };

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual AdStatus setUnitId(const std::string& unitId) = 0;
  virtual AdStatus setAdaptiveSize() = 0;
  virtual AdStatus setPlacement(VerticalPlace vertical, HorizontalPlace horizontal) = 0;
  virtual AdStatus load(const AdRequest& request) = 0;
  virtual AdStatus show() = 0;
  virtual AdStatus hide() = 0;
};

enum class FullScreenEvent { Dismissed, Shown, FailedToShow };

class FullScreenAd {
 public:
  using Listener = std::function<void(FullScreenEvent)>;
  virtual ~FullScreenAd() = default;
  virtual AdStatus setUnitId(const std::string& unitId) = 0;
  // One listener per (event, id); subscribing the same id again changes nothing.
  virtual AdStatus subscribe(FullScreenEvent event, const std::string& id, Listener listener) = 0;
  virtual AdStatus load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual AdStatus show() = 0;
};

class AdvertPackage {
 public:
  using BannerCallback = std::function<void(std::shared_ptr<BannerView>)>;
  virtual ~AdvertPackage() = default;

  // Support on this device.
  virtual bool isSupported() const = 0;
  virtual bool isAdMobSupported() const = 0;
  virtual bool isFullScreenSupported() const = 0;

  virtual AdStatus setUpAdMob() = 0;
  virtual AdStatus initialise() = 0;

  virtual AdStatus readRequestConfiguration(RequestConfiguration& out) = 0;
  virtual AdStatus setRequestConfiguration(const RequestConfiguration& config) = 0;

  // The view arrives later through the callback, on the event loop.
  virtual AdStatus createBannerView(BannerCallback callback) = 0;
  // Nothing on failure.
  virtual std::shared_ptr<FullScreenAd> createFullScreenAd() = 0;

  virtual AdRequest defaultRequest() { return {}; }

  // A package that draws its adverts inside the app's own display puts them here; a native
  // one draws over the app by itself and ignores it.
  virtual void attachDisplay(DisplayObject& overlay) { (void)overlay; }
};

// Where no advertising package is given: the device supports no adverts.
class NullAdvertPackage : public AdvertPackage {
 public:
  bool isSupported() const override { return false; }
  bool isAdMobSupported() const override { return false; }
  bool isFullScreenSupported() const override { return false; }
  AdStatus setUpAdMob() override { return AdStatus::failed("no advertising package"); }
  AdStatus initialise() override { return AdStatus::failed("no advertising package"); }
  AdStatus readRequestConfiguration(RequestConfiguration&) override { return AdStatus::failed("no advertising package"); }
  AdStatus setRequestConfiguration(const RequestConfiguration&) override {
    return AdStatus::failed("no advertising package");
  }
  AdStatus createBannerView(BannerCallback) override { return AdStatus::failed("no advertising package"); }
  std::shared_ptr<FullScreenAd> createFullScreenAd() override { return nullptr; }
};

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A simulated advertising package for machines without an advert network. It behaves as a
// real one does on the app's side: the banner view arrives through a callback some ticks
// after it is asked for, loads finish (or fail) some ticks after they start, and the
// full-screen advert's events arrive on the event loop. It draws its adverts as display
// objects in the overlay it is attached to, traces what it is asked to do and contacts no
// network. On virtual time it is deterministic.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads.h"
#include "platform/event_loop.h"
#include "platform/trace.h"

namespace lawha {

enum class SimAdMode {
  Ok,            // everything works
  Off,           // the package is not supported on the device
  NoAdMob,       // the package is supported, the AdMob network is not
  NoFullScreen,  // no full-screen adverts
  Fail,          // every load fails
  Throw,         // the set-up step fails, before any tag is set
};

std::optional<SimAdMode> parseSimAdMode(std::string_view word);
inline constexpr const char* kSimAdModes = "ok, off, no-admob, no-fullscreen, fail or throw";

class SimAdvertPackage : public AdvertPackage {
 public:
  static constexpr int kBannerArrivalTicks = 5;
  static constexpr int kLoadTicks = 10;
  // The stage the artwork is drawn for.
  static constexpr double kStageWidth = 800;
  static constexpr double kStageHeight = 480;

  SimAdvertPackage(EventLoop& loop, const Clock& clock, Trace& trace, SimAdMode mode = SimAdMode::Ok);
  ~SimAdvertPackage() override;
  SimAdvertPackage(const SimAdvertPackage&) = delete;
  SimAdvertPackage& operator=(const SimAdvertPackage&) = delete;

  void setMode(SimAdMode mode) { mode_ = mode; }
  SimAdMode mode() const { return mode_; }

  // Posts what has come due by now; called once per tick.
  void update();
  // Something is still to come on a later tick (a banner, a load).
  bool pending() const { return !due_.empty(); }

  // The full-screen advert's close control while one shows, else nothing.
  std::shared_ptr<DisplayObject> closeControl() const;
  // The banner strip while it shows on the display, else nothing.
  std::shared_ptr<DisplayObject> bannerStrip() const;

  // AdvertPackage
  bool isSupported() const override;
  bool isAdMobSupported() const override;
  bool isFullScreenSupported() const override;
  AdStatus setUpAdMob() override;
  AdStatus initialise() override;
  AdStatus readRequestConfiguration(RequestConfiguration& out) override;
  AdStatus setRequestConfiguration(const RequestConfiguration& config) override;
  AdStatus createBannerView(BannerCallback callback) override;
  std::shared_ptr<FullScreenAd> createFullScreenAd() override;
  void attachDisplay(DisplayObject& overlay) override;

  class Banner;
  class FullScreen;

 private:
  friend class Banner;
  friend class FullScreen;

  // Runs `task` on the event loop `ticks` ticks from now.
  void after(int ticks, std::function<void()> task);
  // Traces one request with the tags it carries.
  void traceRequest();
  std::shared_ptr<DisplayObject> overlay() const { return overlay_.lock(); }

  EventLoop& loop_;
  const Clock& clock_;
  Trace& trace_;
  SimAdMode mode_;
  RequestConfiguration config_;
  std::weak_ptr<DisplayObject> overlay_;
  std::multimap<long long, std::function<void()>> due_;  // tick -> task, in order asked
  std::weak_ptr<Banner> banner_;
  std::weak_ptr<FullScreen> fullScreen_;
};

}  // namespace lawha

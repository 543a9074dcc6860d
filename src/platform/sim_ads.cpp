// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sim_ads.h"

#include "platform/display.h"

namespace lawha {

namespace {

// Simulates an advert package without any network: banners and full-screen adverts are plain boxes
// drawn on an overlay, and the mode decides which calls fail. Anything that takes time is stored
// with a due tick; update() moves what is due to the event loop, which then runs it, so nothing
// arrives unless update() is called as the clock advances. The adverts belong to whoever receives
// them, while the package keeps weak pointers to the latest ones. Pending tasks hold weak pointers
// too, so an advert released early simply misses its result.
const char* kNotSupported = "advertising is not supported on this device";

std::shared_ptr<DisplayObject> makeBox(const std::string& name, double w, double h, const std::string& caption) {
  auto o = std::make_shared<DisplayObject>(content::Kind::Shape);
  o->name = name;
  o->width = w;
  o->height = h;
  o->caption = caption;
  return o;
}

}  // namespace

// The match is exact, case included; any other word gives nullopt, leaving the caller to choose
// what to do.
std::optional<SimAdMode> parseSimAdMode(std::string_view word) {
  if (word == "ok") return SimAdMode::Ok;
  if (word == "off") return SimAdMode::Off;
  if (word == "no-admob") return SimAdMode::NoAdMob;
  if (word == "no-fullscreen") return SimAdMode::NoFullScreen;
  if (word == "fail") return SimAdMode::Fail;
  if (word == "throw") return SimAdMode::Throw;
  return std::nullopt;
}

// --- The banner view: a strip that shows while it is both shown and loaded.
class SimAdvertPackage::Banner : public BannerView, public std::enable_shared_from_this<Banner> {
 public:
  explicit Banner(SimAdvertPackage& pkg) : pkg_(pkg) {}
  ~Banner() override {
    if (strip_) strip_->removeFromParent();
  }

  AdStatus setUnitId(const std::string& unitId) override {
    if (unitId.empty()) return AdStatus::failed("banner unit identifier is empty");
    unitId_ = unitId;
    return {};
  }
  AdStatus setAdaptiveSize() override {
    adaptive_ = true;
    redraw();
    return {};
  }
  AdStatus setPlacement(VerticalPlace v, HorizontalPlace h) override {
    vertical_ = v;
    horizontal_ = h;
    redraw();
    return {};
  }
  AdStatus load(const AdRequest&) override {
    if (unitId_.empty()) return AdStatus::failed("banner has no unit identifier");
    pkg_.traceRequest();
    // Numbers each load so that only the latest counts: after two quick loads the first task
    // carries 1 while loads_ is 2, so it returns without effect.
    unsigned long long gen = ++loads_;
    std::weak_ptr<Banner> self = weak_from_this();
    pkg_.after(kLoadTicks, [self, gen] {
      auto b = self.lock();
      if (!b || gen != b->loads_) return;  // superseded by a later load
      // The old value stands until this point, so a strip already showing stays visible during a
      // reload; in Fail mode the reload then hides it.
      b->loaded_ = b->pkg_.mode_ != SimAdMode::Fail;
      b->redraw();
    });
    return {};
  }
  AdStatus show() override {
    pkg_.trace_.line("ad banner show");
    shown_ = true;
    redraw();
    return {};
  }
  AdStatus hide() override {
    pkg_.trace_.line("ad banner hide");
    shown_ = false;
    redraw();
    return {};
  }

  // Null unless the strip is really on display: it must have been created, be visible and still
  // have a parent.
  std::shared_ptr<DisplayObject> strip() const { return strip_ && strip_->visible && strip_->parent() ? strip_ : nullptr; }

 private:
  // Rebuilds the strip's whole state from the stored fields, so the setters, show and load may
  // come in any order.
  void redraw() {
    auto overlay = pkg_.overlay();
    // Without an overlay the fields keep their values, and the first redraw after one is attached
    // applies them. Attaching does not redraw by itself.
    if (!overlay) return;
    if (!strip_) strip_ = makeBox("ad_banner", 320, 50, "Advert");
    if (!strip_->parent()) overlay->addChildAt(strip_, 0);  // below a full-screen advert
    // Must come before the placement below, which uses the strip's size. Nothing clears adaptive_,
    // so the larger size stays for good.
    if (adaptive_) {
      strip_->width = 468;
      strip_->height = 60;
    }
    // Depends on the numeric values of the place enums: 0 is the near edge, 1 the middle, anything
    // else the far edge. With room 800 and size 320 these give 0, 240 and 480.
    auto along = [](double room, double size, int where) { return where == 0 ? 0 : where == 1 ? (room - size) / 2 : room - size; };
    strip_->x = along(kStageWidth, strip_->width, static_cast<int>(horizontal_));
    strip_->y = along(kStageHeight, strip_->height, static_cast<int>(vertical_));
    strip_->visible = shown_ && loaded_;
  }

  SimAdvertPackage& pkg_;
  std::string unitId_;
  bool adaptive_ = false;
  VerticalPlace vertical_ = VerticalPlace::Top;
  HorizontalPlace horizontal_ = HorizontalPlace::Left;
  bool shown_ = false;
  bool loaded_ = false;
  unsigned long long loads_ = 0;
  std::shared_ptr<DisplayObject> strip_;
};

// --- The full-screen advert: covers the stage while it shows; its close control dismisses it.
class SimAdvertPackage::FullScreen : public FullScreenAd, public std::enable_shared_from_this<FullScreen> {
 public:
  explicit FullScreen(SimAdvertPackage& pkg) : pkg_(pkg) {}
  ~FullScreen() override {
    if (cover_) {
      // closeControl() hands out shared pointers, so a part of the cover may outlive the advert;
      // it is left without listeners.
      cover_->clearListenersDeep();
      cover_->removeFromParent();
    }
  }

  AdStatus setUnitId(const std::string& unitId) override {
    if (unitId.empty()) return AdStatus::failed("full-screen unit identifier is empty");
    unitId_ = unitId;
    return {};
  }
  AdStatus subscribe(FullScreenEvent event, const std::string& id, Listener listener) override {
    // Subscribing again with the same event and id succeeds but keeps the first listener; the new
    // one is dropped.
    for (const auto& l : listeners_)
      if (l.event == event && l.id == id) return {};
    listeners_.push_back({event, id, std::move(listener)});
    return {};
  }
  AdStatus load(const AdRequest&) override {
    if (unitId_.empty()) return AdStatus::failed("full-screen advert has no unit identifier");
    pkg_.trace_.line("ad fullscreen load");
    pkg_.traceRequest();
    // Unlike a banner, an advert loaded earlier stops being available as soon as a new load
    // begins.
    loaded_ = false;
    unsigned long long gen = ++loads_;
    std::weak_ptr<FullScreen> self = weak_from_this();
    pkg_.after(kLoadTicks, [self, gen] {
      auto f = self.lock();
      if (!f || gen != f->loads_) return;
      f->loaded_ = f->pkg_.mode_ != SimAdMode::Fail;
    });
    return {};
  }
  bool isLoaded() const override { return loaded_; }
  AdStatus show() override {
    auto overlay = pkg_.overlay();
    if (!loaded_ || showing_) {
      // Showing too early, or twice, still returns success; the failure reaches the caller only
      // through the listeners.
      post(FullScreenEvent::FailedToShow);
      return {};
    }
    pkg_.trace_.line("ad fullscreen show");
    loaded_ = false;  // an advert shows once
    showing_ = true;
    if (overlay) {
      // Built once and reused by later shows, so its listeners are not added twice.
      if (!cover_) {
        cover_ = makeBox("ad_fullscreen", kStageWidth, kStageHeight, "Advert");
        auto close = makeBox("close", 60, 60, "X");
        close->x = kStageWidth - 70;
        close->y = 10;
        // Weak, because the advert owns the cover and the cover owns these listeners: a shared
        // pointer here would form a cycle and keep the advert alive.
        std::weak_ptr<FullScreen> self = weak_from_this();
        close->addListener(EventType::Click, "close", [self](Event&) {
          if (auto f = self.lock()) f->dismiss();
        });
        cover_->addChild(close);
        // On a phone the advert is a screen of its own: Back closes it and goes no further.
        cover_->addListener(EventType::KeyDown, "back", [self](Event& e) {
          if (e.key != Key::Back) return;
          if (auto f = self.lock()) f->dismiss();
          e.preventDefault();
          e.stopImmediatePropagation();
        });
      }
      overlay->addChild(cover_);
    }
    post(FullScreenEvent::Shown);
    return {};
  }

  std::shared_ptr<DisplayObject> closeControl() const {
    return showing_ && cover_ && cover_->parent() ? cover_->childByName("close") : nullptr;
  }

 private:
  void dismiss() {
    // A second click or Back after closing does nothing, so each show posts at most one Dismissed.
    if (!showing_) return;
    showing_ = false;
    if (cover_) cover_->removeFromParent();
    post(FullScreenEvent::Dismissed);
  }

  // Delivery goes through the loop, so listeners run from there rather than inside show() or
  // dismiss(), and the event is lost if the advert is released first.
  void post(FullScreenEvent event) {
    std::weak_ptr<FullScreen> self = weak_from_this();
    pkg_.loop_.post([self, event] {
      auto f = self.lock();
      if (!f) return;
      if (event == FullScreenEvent::Dismissed) f->pkg_.trace_.line("ad fullscreen dismissed");
      auto listeners = f->listeners_;  // a listener may subscribe more
      for (auto& l : listeners)
        if (l.event == event && l.listener) l.listener(event);
    });
  }

  struct Entry {
    FullScreenEvent event;
    std::string id;
    Listener listener;
  };
  SimAdvertPackage& pkg_;
  std::string unitId_;
  std::vector<Entry> listeners_;
  bool loaded_ = false;
  bool showing_ = false;
  unsigned long long loads_ = 0;
  std::shared_ptr<DisplayObject> cover_;
};

// --- The package.

SimAdvertPackage::SimAdvertPackage(EventLoop& loop, const Clock& clock, Trace& trace, SimAdMode mode)
    : loop_(loop), clock_(clock), trace_(trace), mode_(mode) {}

SimAdvertPackage::~SimAdvertPackage() = default;

bool SimAdvertPackage::isSupported() const { return mode_ != SimAdMode::Off; }
// The two kinds of advert are switched off separately: NoAdMob still allows full-screen adverts,
// and NoFullScreen still allows banners.
bool SimAdvertPackage::isAdMobSupported() const { return isSupported() && mode_ != SimAdMode::NoAdMob; }
bool SimAdvertPackage::isFullScreenSupported() const { return isSupported() && mode_ != SimAdMode::NoFullScreen; }

AdStatus SimAdvertPackage::setUpAdMob() {
  if (!isAdMobSupported()) return AdStatus::failed("the AdMob network is not supported");
  // Throw mode passes the support checks and fails only here, as a returned status.
  if (mode_ == SimAdMode::Throw) return AdStatus::failed("advert package set-up failed");
  return {};
}

AdStatus SimAdvertPackage::initialise() { return isSupported() ? AdStatus{} : AdStatus::failed(kNotSupported); }

AdStatus SimAdvertPackage::readRequestConfiguration(RequestConfiguration& out) {
  if (!isSupported()) return AdStatus::failed(kNotSupported);
  out = config_;
  return {};
}

AdStatus SimAdvertPackage::setRequestConfiguration(const RequestConfiguration& config) {
  if (!isSupported()) return AdStatus::failed(kNotSupported);
  config_ = config;
  return {};
}

AdStatus SimAdvertPackage::createBannerView(BannerCallback callback) {
  if (!isAdMobSupported()) return AdStatus::failed("the AdMob network is not supported");
  if (!callback) return AdStatus::failed("no callback for the banner view");
  after(kBannerArrivalTicks, [this, callback] {
    auto banner = std::make_shared<Banner>(*this);
    // The package keeps only a weak pointer, so the callback must store the banner or it is
    // destroyed once this task ends.
    banner_ = banner;
    trace_.line("ad banner arrived");
    callback(banner);
  });
  return {};
}

std::shared_ptr<FullScreenAd> SimAdvertPackage::createFullScreenAd() {
  if (!isFullScreenSupported()) return nullptr;
  auto ad = std::make_shared<FullScreen>(*this);
  fullScreen_ = ad;
  return ad;
}

// The overlay must itself be owned by a shared_ptr, or the weak pointer stays empty and nothing is
// drawn.
void SimAdvertPackage::attachDisplay(DisplayObject& overlay) { overlay_ = overlay.weak_from_this(); }

void SimAdvertPackage::update() {
  long long now = clock_.ticks();
  // Relies on due_ being ordered by tick: the loop stops at the first task that is not due yet.
  while (!due_.empty() && due_.begin()->first <= now) {
    auto task = std::move(due_.begin()->second);
    due_.erase(due_.begin());
    loop_.post(std::move(task));
  }
}

void SimAdvertPackage::after(int ticks, std::function<void()> task) {
  due_.emplace(clock_.ticks() + ticks, std::move(task));
}

void SimAdvertPackage::traceRequest() {
  // Reads the configuration in force at the time of the load, so a later change affects only later
  // requests.
  trace_.line(std::string("ad request child-directed=") + (config_.tagForChildDirectedTreatment ? "1" : "0") +
              " under-age=" + (config_.tagForUnderAgeOfConsent ? "1" : "0"));
}

std::shared_ptr<DisplayObject> SimAdvertPackage::closeControl() const {
  auto f = fullScreen_.lock();
  return f ? f->closeControl() : nullptr;
}

std::shared_ptr<DisplayObject> SimAdvertPackage::bannerStrip() const {
  auto b = banner_.lock();
  return b ? b->strip() : nullptr;
}

}  // namespace lawha

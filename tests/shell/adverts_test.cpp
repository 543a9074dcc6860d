// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/adverts.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>

#include "modules.h"
#include "../support/app_fixture.h"
#include "driver/driver.h"

namespace lawha::test {
namespace {

// Where the fake package fails, and how.
enum class Step {
  // The numbers matter: step() writes the enumerator's value into its failure text, and the case
  // table spells those texts out. SetUp is 1, Load is 11, so an enumerator added in the middle
  // shifts every "fake failure N" after it.
  None,
  SetUp,
  ReadConfig,
  SetConfig,
  Initialise,
  CreateBanner,
  BannerUnit,
  BannerLoad,
  CreateFullScreen,
  FullScreenUnit,
  Subscribe,
  Load,
};

// The defaults describe a package that works, so a test names just the fields it changes.
// Designated initialisers must follow the order of declaration, which is why failAt comes before
// throws in every case.
struct FakeConfig {
  bool supported = true;
  bool admob = true;
  bool fullScreen = true;
  Step failAt = Step::None;
  bool throws = false;  // fail by throwing instead of by value
};

// An advertising package that records every request with the tags it would carry, and
// fails where it is told to.
class FakePackage : public AdvertPackage {
 public:
  // The loop is kept by reference and must outlive the package; FakeAdsApp sees to that by
  // declaring its services before the fake.
  FakePackage(FakeConfig cfg, EventLoop& loop) : cfg_(cfg), loop_(loop) {}

  // Gives a default status, which counts as success, unless s is the step told to fail. With
  // failAt at SetConfig, setRequestConfiguration() ends in "fake failure 3", either as a failed
  // status or as the what() of a runtime_error. Nothing passes Step::None, so that value means no
  // failure at all.
  AdStatus step(Step s) {
    if (cfg_.failAt != s) return {};
    std::string why = "fake failure " + std::to_string(static_cast<int>(s));
    if (cfg_.throws) throw std::runtime_error(why);
    return AdStatus::failed(why);
  }
  // Copies the configuration as it stands at this moment. A request that goes out before the tags
  // were handed back is therefore recorded without them, and setting them later does not hide it.
  void request(const char* what) {
    requests.push_back({what, handedBack});
  }

  struct Banner : BannerView {
    explicit Banner(FakePackage& p) : pkg(p) {}
    AdStatus setUnitId(const std::string& id) override {
      unitId = id;
      return pkg.step(Step::BannerUnit);
    }
    AdStatus setAdaptiveSize() override { return {}; }
    AdStatus setPlacement(VerticalPlace v, HorizontalPlace h) override {
      // True only when both halves match; a later call with another place turns it false again.
      bottomCentre = v == VerticalPlace::Bottom && h == HorizontalPlace::Centre;
      return {};
    }
    AdStatus load(const AdRequest&) override {
      // Recorded before the step can fail, so a load that fails or throws still has its tags
      // checked.
      pkg.request("banner");
      return pkg.step(Step::BannerLoad);
    }
    AdStatus show() override {
      // The counter tells repeated calls apart, while shown holds just the outcome of the last
      // show() or hide().
      ++shows;
      shown = true;
      return {};
    }
    AdStatus hide() override {
      ++hides;
      shown = false;
      return {};
    }
    FakePackage& pkg;
    std::string unitId;
    bool bottomCentre = false;
    bool shown = false;
    int shows = 0, hides = 0;
  };

  struct FullScreen : FullScreenAd {
    explicit FullScreen(FakePackage& p) : pkg(p) {}
    AdStatus setUnitId(const std::string& id) override {
      unitId = id;
      return pkg.step(Step::FullScreenUnit);
    }
    AdStatus subscribe(FullScreenEvent e, const std::string& id, Listener l) override {
      // A failing step returns before the listener is stored, so the map holds successful
      // subscriptions only.
      if (auto s = pkg.step(Step::Subscribe); !s.ok()) return s;
      // Keyed by event and name together: the same name may serve several events, and subscribing
      // the same pair again replaces the earlier listener.
      listeners[{e, id}] = std::move(l);
      return {};
    }
    AdStatus load(const AdRequest&) override {
      pkg.request("fullscreen");
      return pkg.step(Step::Load);
    }
    // Loading never raises this flag by itself. A test sets loaded by hand, which lets it choose
    // the exact tick at which an advert is ready or gone.
    bool isLoaded() const override { return loaded; }
    AdStatus show() override {
      ++shows;
      // A shown advert is used up, so a second show needs loaded to be set again.
      loaded = false;
      return {};
    }
    // The package's event, delivered on the event loop as a real one does.
    void fire(FullScreenEvent e) {
      // The posted closure holds a plain pointer to this advert, so the package must keep it until
      // the loop has run. Nothing reaches the listeners before settle() or a tick runs the loop.
      pkg.loop_.post([this, e] {
        for (auto& [key, l] : listeners)
          if (key.first == e) l(e);
      });
    }
    FakePackage& pkg;
    std::string unitId;
    std::map<std::pair<FullScreenEvent, std::string>, Listener> listeners;
    bool loaded = false;
    int shows = 0;
  };

  bool isSupported() const override { return cfg_.supported; }
  bool isAdMobSupported() const override { return cfg_.admob; }
  bool isFullScreenSupported() const override { return cfg_.fullScreen; }
  AdStatus setUpAdMob() override { return step(Step::SetUp); }
  AdStatus initialise() override { return step(Step::Initialise); }
  AdStatus readRequestConfiguration(RequestConfiguration& out) override {
    if (auto s = step(Step::ReadConfig); !s.ok()) return s;
    // Hands out whatever was last stored, which is a default configuration until
    // setRequestConfiguration() has succeeded once.
    out = handedBack;
    return {};
  }
  AdStatus setRequestConfiguration(const RequestConfiguration& c) override {
    // On failure handedBack keeps its old value, so any request sent after a failed hand-back
    // would show up untagged in the record.
    if (auto s = step(Step::SetConfig); !s.ok()) return s;
    handedBack = c;
    return {};
  }
  AdStatus createBannerView(BannerCallback cb) override {
    if (auto s = step(Step::CreateBanner); !s.ok()) return s;
    // The callback is only kept here, not called. That leaves the arrival to deliverBanner(), and
    // a filled callback doubles as the sign that the app asked for a banner.
    bannerCallback = std::move(cb);
    return {};
  }
  std::shared_ptr<FullScreenAd> createFullScreenAd() override {
    // This call has no status to return, so its failure is a null pointer, whatever throws says.
    if (cfg_.failAt == Step::CreateFullScreen) return nullptr;
    fullScreen = std::make_shared<FullScreen>(*this);
    return fullScreen;
  }

  // Delivers the banner view the app asked for, on the event loop.
  void deliverBanner() {
    // Does nothing when no banner was asked for, so one test body can run over configurations with
    // and without a banner.
    if (!bannerCallback) return;
    banner = std::make_shared<Banner>(*this);
    // The banner member is set at once, but the app gets the view only when the loop next runs;
    // call settle() before looking at _adView.
    loop_.post([this] { bannerCallback(banner); });
  }

  struct Sent {
    std::string what;
    RequestConfiguration tags;
  };
  std::vector<Sent> requests;
  RequestConfiguration handedBack;
  BannerCallback bannerCallback;
  std::shared_ptr<Banner> banner;
  std::shared_ptr<FullScreen> fullScreen;

 private:
  FakeConfig cfg_;
  EventLoop& loop_;
};

// Runs the whole app headless with the fake in place of its advert package. Members are built in
// the order trace, services, fake, app and destroyed in reverse, so the app goes before everything
// it points to.
struct FakeAdsApp {
  explicit FakeAdsApp(FakeConfig cfg = {}) : services(content::embedded(), trace), fake(cfg, services.loop) {
    Services s = services.services();
    // Must come before the app is built, because the app is handed this set of services in its
    // constructor.
    s.ads = &fake;
    app = std::make_unique<App>(content::embedded(), s, trace);
    app->start();
    tick();  // into the start screen
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) services.tick(app->stage());
  }
  // Runs what has been posted to the loop without ticking the stage, so callbacks arrive while
  // clips keep their states.
  void settle() { services.loop.runPending(); }
  shell::Adverts& ads() { return *shell::advertsOf(app->root()); }
  AppRoot& root() { return app->root(); }
  int count(const std::string& line) const {
    int n = 0;
    // Compares whole lines, so a debug text has to be given with its "debug " prefix.
    for (const auto& l : trace.lines) n += l == line;
    return n;
  }
  std::string at() const { return app->stage().currentScene() + "/" + std::to_string(app->stage().currentScreen()); }
  // The main menu, entered anew (so its wait clip starts from its first state).
  void toMainMenu() {
    app->stage().gotoAndStop("Scene 25", 1);
    app->stage().tap(app->stage().find("a000"));
    settle();
  }
  int waitClipState() const {
    // Gives 0 when the clip is not on the stage or is no clip, which keeps that case apart from
    // the states the tests expect.
    auto clip = app->stage().find("adWait");
    return clip && clip->asClip() ? clip->asClip()->state() : 0;
  }

  RecordingTrace trace;
  HeadlessServices services;
  FakePackage fake;
  std::unique_ptr<App> app;
};

// Both spaces after "debug" count, since count() looks for an exact match.
const std::string kNoAd = "debug  no ad present to change visibility of!";

// Walks every failure point through the same two halves: first the state after start-up, then a
// full round of advert activity. Each case must reach the main menu, and no recorded request may
// lack either tag.
TEST(Adverts, NoRequestWithoutBothTagsAndNoFailureStopsTheApp) {
  struct Case {
    const char* name;
    FakeConfig cfg;
    bool tagged;          // requests may go out at all
    bool banner;          // a banner view is asked for
    // An advert stays kept when a step after its creation fails, so the unit, subscribe and load
    // cases expect true. Only a missing creation, by configuration or by failure, leaves it empty.
    bool fullScreen;      // a full-screen advert is kept
    const char* failure;  // the debug text the failure writes at start-up, if any
  } cases[] = {
      {"all well", {}, true, true, true, nullptr},
      {"unsupported", {.supported = false, .admob = false, .fullScreen = false}, false, false, false, nullptr},
      {"no network", {.admob = false}, false, false, false, nullptr},
      {"no full-screen", {.fullScreen = false}, true, true, false, nullptr},
      {"set-up fails", {.failAt = Step::SetUp}, false, false, false, "fake failure 1"},
      {"set-up throws", {.failAt = Step::SetUp, .throws = true}, false, false, false, "fake failure 1"},
      {"reading the configuration fails", {.failAt = Step::ReadConfig}, false, false, false, "fake failure 2"},
      {"handing it back fails", {.failAt = Step::SetConfig}, false, false, false, "fake failure 3"},
      {"handing it back throws", {.failAt = Step::SetConfig, .throws = true}, false, false, false, "fake failure 3"},
      {"initialising fails", {.failAt = Step::Initialise}, true, false, true, "fake failure 4"},
      {"banner creation fails", {.failAt = Step::CreateBanner}, true, false, true, "fake failure 5"},
      {"banner creation throws", {.failAt = Step::CreateBanner, .throws = true}, true, false, true, "fake failure 5"},
      {"full-screen creation fails", {.failAt = Step::CreateFullScreen}, true, true, false,
       "the full-screen advert could not be created"},
      {"full-screen unit fails", {.failAt = Step::FullScreenUnit}, true, true, true, "fake failure 9"},
      {"subscribing throws", {.failAt = Step::Subscribe, .throws = true}, true, true, true, "fake failure 10"},
      {"loads fail", {.failAt = Step::Load}, true, true, true, "fake failure 11"},
      {"loads throw", {.failAt = Step::Load, .throws = true}, true, true, true, "fake failure 11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeAdsApp f(c.cfg);
    EXPECT_EQ(f.at(), "Scene 25/1") << "start-up went on into the start screen";
    EXPECT_EQ(f.ads().requestsTagged(), c.tagged);
    EXPECT_EQ(f.ads().ReadyAdOk, 0);
    // Written once in every case, even where adverts are unsupported and no request follows.
    EXPECT_EQ(f.count("debug loadInterstitial"), 1);
    EXPECT_EQ(f.count(kNoAd), 3) << "start-up hides once, the start screen twice, before any banner";
    if (c.failure) {
      // Counted before the second half, where a failing load can be tried again and write its text
      // once more.
      EXPECT_EQ(f.count(std::string("debug ") + c.failure), 1);
    }
    EXPECT_EQ(static_cast<bool>(f.fake.bannerCallback), c.banner);
    EXPECT_EQ(static_cast<bool>(f.ads()._interstitial), c.fullScreen);

    // Go on through everything the adverts do: the banner arriving, the wait clip, a show,
    // a dismissal, banner hides and shows.
    f.fake.deliverBanner();
    f.settle();
    // Marks the advert ready before the main menu is entered, so that the wait clip takes its
    // showing path, where the package has an advert to show.
    if (f.fake.fullScreen) f.fake.fullScreen->loaded = true;
    f.toMainMenu();
    // Sixty ticks outlast the clip's longer path, which ends at state 48.
    f.tick(60);
    if (f.fake.fullScreen) f.fake.fullScreen->fire(FullScreenEvent::Dismissed);
    f.settle();
    f.root().AdMob_setVisibility_F();
    f.root().AdMob_setVisibility_T();
    f.ads().AdMob_showPending();
    f.ads().is_AdMob_showPending();
    EXPECT_EQ(f.at(), "Scene_MAin/1");

    for (const auto& sent : f.fake.requests) {
      EXPECT_TRUE(sent.tags.tagForChildDirectedTreatment && sent.tags.tagForUnderAgeOfConsent) << sent.what;
    }
    if (!c.tagged) {
      EXPECT_TRUE(f.fake.requests.empty());
      EXPECT_FALSE(f.ads()._adView);
    }
    // Earlier shows have used up the loaded advert by now, so the last readiness check finds none
    // and leaves the flag at 0.
    EXPECT_EQ(f.ads().ReadyAdOk, 0);
  }
}

TEST(Adverts, BannerArrivesLaterIsSetUpAtTheBottomCentreAndShows) {
  FakeAdsApp f;
  EXPECT_FALSE(f.ads()._adView);
  f.fake.deliverBanner();
  f.settle();
  ASSERT_TRUE(f.fake.banner);
  EXPECT_EQ(f.ads()._adView, f.fake.banner);
  EXPECT_EQ(f.fake.banner->unitId, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_TRUE(f.fake.banner->bottomCentre);
  EXPECT_TRUE(f.fake.banner->shown) << "shown on whatever screen shows";
  EXPECT_EQ(f.fake.requests.size(), 2u) << "the full-screen load at start-up and the banner's";

  // Two hides in a row, as the start screen makes them: harmless, and no debug message.
  int noAd = f.count(kNoAd);
  f.root().AdMob_setVisibility_F();
  f.root().AdMob_setVisibility_F();
  EXPECT_FALSE(f.fake.banner->shown);
  EXPECT_EQ(f.fake.banner->hides, 2);
  // The message belongs to the time before a view exists. With a view, each hide goes through to
  // it, hence two hides and an unchanged count.
  EXPECT_EQ(f.count(kNoAd), noAd);
  f.root().AdMob_setVisibility_T();
  EXPECT_TRUE(f.fake.banner->shown);
}

TEST(Adverts, BannerSetUpFailuresAreWrittenAndTheAppGoesOn) {
  for (Step failAt : {Step::BannerUnit, Step::BannerLoad}) {
    for (bool throws : {false, true}) {
      // A fresh app for each of the four pairs of step and manner of failing, so that the expected
      // counts of 1 start from an empty trace.
      FakeAdsApp f({.failAt = failAt, .throws = throws});
      f.fake.deliverBanner();
      f.settle();
      EXPECT_EQ(f.count("debug fake failure " + std::to_string(static_cast<int>(failAt))), 1);
      EXPECT_FALSE(f.fake.banner->shown) << "the steps after the failure do not run";
      f.root().AdMob_setVisibility_F();  // the view is kept: hiding it still works
      EXPECT_EQ(f.fake.banner->hides, 1);
    }
  }
}

TEST(WaitClip, WithNoAdvertReadyItLoadsAndStopsAtItsWaitState) {
  FakeAdsApp f;
  f.fake.deliverBanner();
  f.settle();
  // Taken after the banner's own request, so that the difference below belongs to the wait clip
  // alone.
  auto loads = f.fake.requests.size();
  f.toMainMenu();
  f.tick();
  EXPECT_EQ(f.waitClipState(), 49);
  EXPECT_EQ(f.ads().ReadyAdOk, 0);
  EXPECT_EQ(f.fake.requests.size(), loads + 1) << "the readiness check started a load";
  EXPECT_EQ(f.fake.banner->hides, 0) << "the banner is left alone";
  f.tick(60);
  EXPECT_EQ(f.waitClipState(), 49) << "and stays stopped";
  EXPECT_EQ(f.fake.fullScreen->shows, 0);
}

TEST(WaitClip, WithAnAdvertReadyItHidesTheBannerShowsTheAdvertAndBringsTheBannerBack) {
  FakeAdsApp f;
  f.fake.deliverBanner();
  f.settle();
  // Has to be set before the clip makes its readiness check on the way out of its first state;
  // otherwise the clip goes to 49 instead of 2.
  f.fake.fullScreen->loaded = true;
  f.toMainMenu();
  f.tick();  // state 2
  EXPECT_EQ(f.waitClipState(), 2);
  EXPECT_EQ(f.ads().ReadyAdOk, 0) << "reset right after it is read";
  EXPECT_FALSE(f.fake.banner->shown);

  // The ticks add up to the clip's states: 1 leads to state 2, 15 more to 17, 1 more to 18 and 30
  // more to 48.
  f.tick(15);  // state 17: the giraffe has played on
  EXPECT_GT(f.app->stage().control("griaffe_btn").state(), 1);
  // Started one tick before state 18, so that its silence afterwards can be put down to that
  // state.
  auto sound = f.root().playSound("ta_2");
  f.tick();  // state 18
  EXPECT_FALSE(sound->playing());
  EXPECT_EQ(f.app->stage().control("griaffe_btn").state(), 1);
  EXPECT_EQ(f.fake.fullScreen->shows, 1);
  EXPECT_EQ(f.count("debug showInterstitial"), 1);

  f.tick(30);  // state 48
  EXPECT_EQ(f.waitClipState(), 48);
  EXPECT_TRUE(f.fake.banner->shown);
  f.tick(5);
  EXPECT_EQ(f.waitClipState(), 48) << "stopped at its end";
}

TEST(WaitClip, AnAdvertGoneByTheShowRequestIsLoadedInsteadOfShown) {
  FakeAdsApp f;
  f.fake.fullScreen->loaded = true;
  f.toMainMenu();
  f.tick();
  // The readiness check has already passed at this point, so the clip is on its showing path and
  // meets the missing advert only at state 18: 2 + 16 ticks.
  f.fake.fullScreen->loaded = false;
  auto loads = f.fake.requests.size();
  f.tick(16);
  EXPECT_EQ(f.fake.fullScreen->shows, 0);
  EXPECT_EQ(f.fake.requests.size(), loads + 1);
}

TEST(FullScreen, CreatedOnceSubscribedByNameAndDismissalStartsTheNextLoad) {
  FakeAdsApp f;
  auto& ad = *f.fake.fullScreen;
  EXPECT_EQ(ad.unitId, "ca-app-pub-3940256099942544/1033173712");
  for (auto [event, id] : {std::pair{FullScreenEvent::Dismissed, "dismissedHandler"},
                           std::pair{FullScreenEvent::Shown, "showHandler"},
                           std::pair{FullScreenEvent::FailedToShow, "failedToShowHandler"}})
    EXPECT_TRUE(ad.listeners.count({event, id})) << id;

  f.ads().AdMob__BanerBaene_installx();
  EXPECT_EQ(f.fake.fullScreen.get(), &ad) << "made once, loaded again";
  // Read after the repeated install, which has started a load of its own.
  auto loads = f.fake.requests.size();
  // Neither of these events may start a load; only the dismissal does.
  ad.fire(FullScreenEvent::Shown);
  ad.fire(FullScreenEvent::FailedToShow);
  f.settle();
  EXPECT_EQ(f.fake.requests.size(), loads);
  ad.fire(FullScreenEvent::Dismissed);
  f.settle();
  EXPECT_EQ(f.fake.requests.size(), loads + 1);
  EXPECT_EQ(f.fake.requests.back().what, "fullscreen");
}

TEST(FullScreen, ReadinessCheckNeverLowersTheFlagAndShowFailuresWriteTheMessage) {
  FakeAdsApp f({.failAt = Step::Load});
  f.fake.fullScreen->loaded = true;
  f.ads().is_AdMob_showPending();
  // The check raises the flag to 111 when an advert is loaded. When none is, it starts a load and
  // leaves the flag as it was, so the second check below still finds 111.
  EXPECT_EQ(f.ads().ReadyAdOk, 111);
  f.fake.fullScreen->loaded = false;
  int debugs = f.count(kNoAd);
  f.ads().is_AdMob_showPending();  // its load fails, silently
  EXPECT_EQ(f.ads().ReadyAdOk, 111);
  EXPECT_EQ(f.count(kNoAd), debugs);
  f.ads().AdMob_showPending();  // its load fails, with the message
  EXPECT_EQ(f.count(kNoAd), debugs + 1);
}

// The simulated package through the driver: every mode runs the app to the end, and only
// a working, tagged package shows a full-screen advert.
TEST(SimulatedAdverts, EveryDriverModeRunsAndSendsOnlyTaggedRequests) {
  struct Case {
    const char* mode;
    bool requests;
    bool banner;
    bool fullScreen;
    const char* debug;  // a debug line the mode must write
  } cases[] = {
      {"ok", true, true, true, nullptr},
      {"off", false, false, false, nullptr},
      {"no-admob", false, false, false, nullptr},
      {"no-fullscreen", true, true, false, nullptr},
      {"fail", true, true, false, nullptr},
      {"throw", false, false, false, "debug advert package set-up failed"},
  };
  // The script goes from the start screen to the main menu, opens and leaves a screen, waits 60
  // ticks for the wait clip and then closes the advert, if one is showing.
  const std::string script = "tick 30\ntap a000\ntick\ntap bu1\nkey back\ntick 60\nad close\nprint scene\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each mode gets its own settings directory, so nothing saved by one run carries over to the
    // next.
    auto dir = freshDir("ads");
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(driverMain({"--headless", "--settings-dir", dir.string(), "--ads", c.mode, "--script", "-"}, in, out, err), 0);
    std::filesystem::remove_all(dir);
    const std::string o = out.str();
    EXPECT_NE(o.find("scene Scene_MAin/1"), std::string::npos) << o;
    // Looks for a tag written as 0 rather than for one written as 1, so the check also holds for
    // modes that send no request.
    EXPECT_EQ(o.find("ad request child-directed=0"), std::string::npos) << o;
    EXPECT_EQ(o.find("under-age=0"), std::string::npos) << o;
    EXPECT_EQ(o.find("ad request ") != std::string::npos, c.requests) << o;
    EXPECT_EQ(o.find("ad banner arrived") != std::string::npos, c.banner) << o;
    EXPECT_EQ(o.find("ad fullscreen show") != std::string::npos, c.fullScreen) << o;
    EXPECT_EQ(o.find("ad fullscreen dismissed") != std::string::npos, c.fullScreen) << o;
    // The "ad close" command has two possible answers: a dismissal when an advert was showing,
    // this line when not. Exactly one is expected in each mode.
    EXPECT_EQ(o.find("! no advert showing") != std::string::npos, !c.fullScreen) << o;
    if (c.debug) {
      EXPECT_NE(o.find(c.debug), std::string::npos) << o;
    }
  }
}

}  // namespace
}  // namespace lawha::test

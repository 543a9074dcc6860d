// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sim_ads.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace lawha::test {
namespace {

// Drives the simulated advert package on a headless stage, with its adverts drawn in the stage's
// overlay. Time passes only through tickAds, so arrivals and loads are counted in ticks, while
// show and dismiss events wait in the loop until runPending delivers them. A test therefore
// creates an advert, gives it a unit identifier, loads it, ticks until it is ready, shows it and
// then runs the loop before looking at events. The trace lines record what the package was asked
// for.
struct SimFixture : StageFixture {
  SimFixture() { ads().attachDisplay(stage.overlay()); }
  SimAdvertPackage& ads() { return services.ads; }
  // One round moves the stage on, then the adverts, then runs what they queued, so a callback that
  // falls due in a round has been delivered when that round ends.
  void tickAds(int n = 1) {
    for (int i = 0; i < n; ++i) {
      tick();
      ads().update();
      services.loop.runPending();
    }
  }
  // The whole line has to be equal; a line that merely contains the text does not count.
  bool traced(const std::string& line) const {
    return std::find(trace.lines.begin(), trace.lines.end(), line) != trace.lines.end();
  }
};

TEST(SimAds, BannerArrivesAfterFiveTicksAndItsStripShowsOnceLoaded) {
  SimFixture f;
  RequestConfiguration tags{.tagForUnderAgeOfConsent = true, .tagForChildDirectedTreatment = true};
  ASSERT_TRUE(f.ads().setRequestConfiguration(tags).ok());
  std::shared_ptr<BannerView> view;
  ASSERT_TRUE(f.ads().createBannerView([&](std::shared_ptr<BannerView> v) { view = std::move(v); }).ok());
  // Four rounds are one short of the arrival; the single round after them makes the fifth, which
  // pins the delay from both sides.
  f.tickAds(4);
  EXPECT_FALSE(view);
  f.tickAds();
  ASSERT_TRUE(view);
  EXPECT_TRUE(f.traced("ad banner arrived"));

  view->setUnitId("unit");
  view->setAdaptiveSize();
  view->setPlacement(VerticalPlace::Bottom, HorizontalPlace::Centre);
  view->load({});
  view->show();
  EXPECT_TRUE(f.traced("ad request child-directed=1 under-age=1"));
  // The load takes ten rounds. show() was already called, so the strip appears by itself on the
  // tenth, without a second call.
  f.tickAds(9);
  EXPECT_FALSE(f.ads().bannerStrip()) << "nothing to show before the load completes";
  f.tickAds();
  auto strip = f.ads().bannerStrip();
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->parent(), &f.stage.overlay());
  // The strip's middle lies on the stage's middle and its lower edge on the stage's bottom, which
  // ties the placement to the stage size and not to a strip size.
  EXPECT_DOUBLE_EQ(strip->x + strip->width / 2, SimAdvertPackage::kStageWidth / 2);
  EXPECT_DOUBLE_EQ(strip->y + strip->height, SimAdvertPackage::kStageHeight);
  EXPECT_TRUE(f.stage.rootClips().empty()) << "the adverts are not the app's own clips";

  view->hide();
  // Hiding a hidden banner is harmless, and one show() is enough to bring it back after two hides.
  view->hide();
  EXPECT_FALSE(f.ads().bannerStrip());
  view->show();
  EXPECT_TRUE(f.ads().bannerStrip());
}

TEST(SimAds, FullScreenLoadsShowsOnceAndItsCloseControlDismissesIt) {
  SimFixture f;
  auto ad = f.ads().createFullScreenAd();
  ASSERT_TRUE(ad);
  std::vector<FullScreenEvent> events;
  ad->subscribe(FullScreenEvent::Dismissed, "d", [&](FullScreenEvent e) { events.push_back(e); });
  ad->subscribe(FullScreenEvent::Shown, "s", [&](FullScreenEvent e) { events.push_back(e); });
  ad->subscribe(FullScreenEvent::FailedToShow, "f", [&](FullScreenEvent e) { events.push_back(e); });
  EXPECT_FALSE(ad->load({}).ok()) << "no unit identifier yet";
  ad->setUnitId("unit");
  ASSERT_TRUE(ad->load({}).ok());
  EXPECT_TRUE(f.traced("ad request child-directed=0 under-age=0")) << "the tags as sent, here none";

  // Showing too early reports FailedToShow but does not spoil the load in progress: ten rounds
  // later the same advert is ready.
  ad->show();  // not loaded yet
  f.services.loop.runPending();
  EXPECT_EQ(events, std::vector{FullScreenEvent::FailedToShow});
  f.tickAds(10);
  EXPECT_TRUE(ad->isLoaded());

  events.clear();
  ad->show();
  f.services.loop.runPending();
  EXPECT_EQ(events, std::vector{FullScreenEvent::Shown});
  EXPECT_FALSE(ad->isLoaded()) << "an advert shows once";
  auto close = f.ads().closeControl();
  ASSERT_TRUE(close);
  // The point lies away from the close control, so the hit has to be the advert's own surface and
  // no touch there reaches the app.
  EXPECT_EQ(f.stage.hitTest(400, 240)->name, "ad_fullscreen") << "it covers the app";

  f.stage.tap(close);
  f.services.loop.runPending();
  EXPECT_EQ(events, (std::vector{FullScreenEvent::Shown, FullScreenEvent::Dismissed}));
  EXPECT_FALSE(f.ads().closeControl());
  EXPECT_TRUE(f.stage.overlay().children().empty());
}

TEST(SimAds, BackClosesTheShowingAdvertAndGoesNoFurther) {
  SimFixture f;
  std::vector<Key> heard;
  f.stage.application().addListener(EventType::KeyDown, "app", [&](Event& e) { heard.push_back(e.key); });
  auto ad = f.ads().createFullScreenAd();
  ASSERT_TRUE(ad);
  bool dismissed = false;
  ad->subscribe(FullScreenEvent::Dismissed, "d", [&](FullScreenEvent) { dismissed = true; });
  ad->setUnitId("unit");
  ad->load({});
  f.tickAds(10);
  ad->show();
  f.services.loop.runPending();
  ASSERT_TRUE(f.ads().closeControl());

  // A true result means the key was used up. The app's own KeyDown listener stays silent for this
  // press, and hears the next one because no advert is showing by then.
  EXPECT_TRUE(f.stage.key(Key::Back)) << "kept from the system, which would end the app";
  f.services.loop.runPending();
  EXPECT_TRUE(dismissed);
  EXPECT_FALSE(f.ads().closeControl());
  EXPECT_TRUE(heard.empty()) << "the app never heard the Back that closed the advert";

  f.stage.key(Key::Back);
  EXPECT_EQ(heard, std::vector{Key::Back}) << "with the advert gone the app hears Back again";
}

TEST(SimAds, ModesDecideSupportSetUpAndLoads) {
  struct Case {
    SimAdMode mode;
    bool supported, admob, fullScreen, setUp, loads;
  } cases[] = {
      {SimAdMode::Ok, true, true, true, true, true},
      {SimAdMode::Off, false, false, false, false, false},
      {SimAdMode::NoAdMob, true, false, true, false, true},
      {SimAdMode::NoFullScreen, true, true, false, true, false},
      {SimAdMode::Fail, true, true, true, true, false},
      {SimAdMode::Throw, true, true, true, false, true},
  };
  for (const auto& c : cases) {
    SimFixture f;
    f.ads().setMode(c.mode);
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(f.ads().isSupported(), c.supported);
    EXPECT_EQ(f.ads().isAdMobSupported(), c.admob);
    EXPECT_EQ(f.ads().isFullScreenSupported(), c.fullScreen);
    // Set-up and loading are independent: under NoAdMob and Throw the set-up fails, yet a
    // full-screen advert still loads, while under Fail it is the other way round.
    EXPECT_EQ(f.ads().setUpAdMob().ok(), c.setUp);
    bool loaded = false;
    // A mode may give no full-screen advert at all; loaded then stays false, which the table
    // counts the same as a load that never completes.
    if (auto ad = f.ads().createFullScreenAd()) {
      ad->setUnitId("unit");
      ad->load({});
      f.tickAds(10);
      loaded = ad->isLoaded();
    }
    EXPECT_EQ(loaded, c.loads);
  }
}

}  // namespace
}  // namespace lawha::test

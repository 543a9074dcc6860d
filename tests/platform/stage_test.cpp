// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage.h"

#include <gtest/gtest.h>

#include <functional>

#include "content/scenes.h"
#include "fixture.h"
#include "modules.h"

namespace lawha::test {
namespace {

using Strings = std::vector<std::string>;

TEST(Moves, MoveToTheShownScreenEntersNothing) {
  StageFixture f;
  int runs = 0;
  f.stage.bindEntry("A", 1, [&] { ++runs; });
  f.stage.gotoAndStop("A", 1);
  // The placement puts btn at x 10. The 77 would be lost if either of the next two requests
  // rebuilt the screen's controls, so it shows that they did nothing.
  f.stage.control("btn").setX(77);
  f.stage.gotoAndStop("A", 1);
  f.stage.gotoAndStop(1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(f.entered, Strings{"A/1"});
  EXPECT_EQ(f.stage.control("btn").x(), 77);
}

TEST(Moves, DispatchScreenReentersTheItemScreen) {
  StageFixture f;
  int itemRuns = 0;
  // B/2 is the item screen; B/3 is a dispatch screen that only moves back to it.
  f.stage.bindEntry("B", 2, [&] { ++itemRuns; });
  // By the time this script runs, screen 3 is the current one, so going to 2 is a real move and
  // runs the item script again. Asking for 2 directly from 2 would enter nothing, which is why
  // such a dispatch screen is useful.
  f.stage.bindEntry("B", 3, [&] { f.stage.gotoAndStop(2); });
  f.stage.gotoAndStop("B", 2);
  f.stage.gotoAndStop(3);  // the tile chose the screen already shown
  EXPECT_EQ(itemRuns, 2);
  EXPECT_EQ(f.stage.currentScreen(), 2);
  EXPECT_EQ(f.entered, (Strings{"B/2", "B/3", "B/2"}));
}

TEST(Moves, CodeAfterANestedMoveSeesTheNewScreen) {
  StageFixture f;
  std::string seen;
  // The nested move is carried out in full before gotoAndStop returns. The rest of the script
  // therefore finds scene B with clip on display, and btn of the screen it started on is gone.
  f.stage.bindEntry("A", 1, [&] {
    f.stage.gotoAndStop("B", 1);
    seen = f.stage.currentScene() + (f.stage.control("clip") ? " clip" : "") + (f.stage.control("btn") ? " btn" : "");
  });
  f.stage.gotoAndStop("A", 1);
  EXPECT_EQ(seen, "B clip");
}

TEST(Moves, BadTargetsFaultAndChangeNothing) {
  StageFixture f;
  f.stage.gotoAndStop("A", 2);
  EXPECT_FALSE(f.stage.gotoAndStop("Nope", 1));
  EXPECT_FALSE(f.stage.gotoAndStop("A", 5));
  EXPECT_FALSE(f.stage.gotoAndStop("a", 1));  // names match case-sensitively
  EXPECT_FALSE(f.stage.gotoLabel("missing", false));
  // One fault for each refused request: an unknown scene, screen 5 of a scene with 4, a name in
  // the wrong case and an unknown label.
  EXPECT_EQ(f.faults.size(), 4u);
  EXPECT_EQ(f.stage.currentScene(), "A");
  EXPECT_EQ(f.stage.currentScreen(), 2);
}

TEST(Moves, LabelAndQueries) {
  StageFixture f;
  f.stage.gotoAndStop("A", 1);
  EXPECT_FALSE(f.stage.currentLabel());
  f.stage.gotoLabel("L", false);
  EXPECT_EQ(f.stage.currentScreen(), 4);
  EXPECT_EQ(f.stage.currentLabel(), "L");
}

TEST(Moves, PlayingOnEntersOneScreenPerTickUntilAScriptStops) {
  StageFixture f;
  f.stage.bindEntry("B", 2, [&] { f.stage.stop(); });
  // A/3 is entered at once by the call, not by a tick. The first tick gives A/4; of the next
  // three, two give B/1 and B/2, and the last finds the playhead stopped by the script of B/2.
  f.stage.gotoAndPlay("A", 3);
  f.tick();
  EXPECT_EQ(f.stage.currentScreen(), 4);
  f.tick(3);
  EXPECT_EQ(f.entered, (Strings{"A/3", "A/4", "B/1", "B/2"}));
  EXPECT_FALSE(f.stage.playing());
}

TEST(Moves, EntryScriptRunAgainAddsNothingTwice) {
  StageFixture f;
  int clicks = 0, ticks = 0;
  f.stage.bindEntry("A", 1, [&] {
    f.stage.control("btn").on(EventType::Click, "onBtn", [&](Event&) { ++clicks; });
    f.stage.display().addListener(EventType::Tick, "onTick", [&](Event&) { ++ticks; });
  });
  f.stage.gotoAndStop("A", 1);
  f.stage.gotoAndStop("A", 2);  // btn lives on with its listener
  // Coming from A/2 this is a real move, so the script runs a second time. The placement of btn
  // covers both screens, so it is still the same control, and the listener names already known
  // there and on the display are not added again.
  f.stage.gotoAndStop("A", 1);  // the script runs again on the same control
  f.stage.tap(f.stage.find("btn"));
  f.tick();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ticks, 1);
}

TEST(ChangeOver, ControlsLiveOnOnlyInTheirPlacement) {
  StageFixture f;
  f.stage.gotoAndStop("A", 1);
  // Holding the pointer keeps the old control in memory after it has left the display, so its
  // identity and its listeners can still be examined further down.
  auto first = f.stage.find("btn");
  f.stage.control("btn").gotoAndStop(1);
  f.stage.control("btn").setVisible(false);
  f.stage.control("btn").on(EventType::Click, "h", [](Event&) {});
  f.stage.gotoAndStop("A", 2);
  EXPECT_EQ(f.stage.find("btn"), first) << "same placement: same control";
  EXPECT_FALSE(f.stage.control("btn").visible());
  EXPECT_TRUE(f.stage.control("btn").has(EventType::Click, "h"));
  EXPECT_TRUE(f.stage.control("other"));

  // Screen 3 has a btn as well, at the same position and of the same class, but from another
  // placement. The placement decides what survives a move, not the name, so visibility and
  // listeners start afresh.
  f.stage.gotoAndStop("A", 3);
  auto second = f.stage.find("btn");
  EXPECT_NE(second, first) << "another placement of the name is made anew";
  EXPECT_TRUE(second->visible);
  EXPECT_FALSE(f.stage.control("btn").has(EventType::Click, "h"));
  EXPECT_FALSE(f.stage.control("other"));
  EXPECT_FALSE(first->hasListeners(EventType::Click)) << "a control that leaves takes its listeners";
}

TEST(ChangeOver, AbsentControlIsANullObject) {
  StageFixture f;
  f.stage.gotoAndStop("C", 1);
  // Code may use a handle without testing it first: on a missing control, setters and listener
  // calls do nothing and queries give 0 or false. Entry scripts can then name controls that are
  // not on the current screen.
  Ctl none = f.stage.control("btn");
  none.setVisible(true);
  none.gotoAndStop(3);
  none.on(EventType::Click, "x", [](Event&) {});
  none.setText("t");
  EXPECT_FALSE(none);
  EXPECT_EQ(none.state(), 0);
  EXPECT_FALSE(none.visible());
  EXPECT_FALSE(f.stage.control("clip.kid"));
}

TEST(ChangeOver, ControlHeldAcrossAMoveGoesDeadNotDangling) {
  StageFixture f;
  f.stage.gotoAndStop("A", 2);
  Ctl other = f.stage.control("other");
  f.stage.gotoAndStop("A", 3);
  // The handle tests false as soon as its control has left, so code that keeps one across a move
  // can check it before relying on it.
  EXPECT_FALSE(other);
  other.setX(5);  // no crash, no effect
}

TEST(Clips, StatesChildrenAndOutOfRangeRequests) {
  StageFixture f;
  f.stage.gotoAndStop("B", 1);
  Ctl clip = f.stage.control("clip");
  EXPECT_FALSE(clip.child("kid"));
  clip.gotoAndStop(2);
  auto kid = f.stage.find("clip.kid");
  ASSERT_TRUE(kid);
  f.stage.control("clip.kid").gotoAndStop(4);
  clip.gotoAndStop(2);  // the state shown: the child is not started over
  EXPECT_EQ(f.stage.control("clip.kid").state(), 4);
  // The kid is declared for states 2 to 3, yet it is replaced on the step between them. This
  // differs from placements on screens, which keep their control over their whole range; anything
  // set on a child must be set again after a change of state.
  clip.gotoAndStop(3);  // a new state: its children are made anew at state 1
  EXPECT_NE(f.stage.find("clip.kid"), kid);
  EXPECT_EQ(f.stage.control("clip.kid").state(), 1);
  clip.gotoAndStop(4);
  EXPECT_FALSE(clip.child("kid"));

  // Which state an out-of-range request leads to is left open; the clip only has to stay within
  // its ten states.
  for (int asked : {-1, 0, 11, 111}) {
    clip.gotoAndStop(asked);
    EXPECT_GE(clip.state(), 1);
    EXPECT_LE(clip.state(), 10);
  }
}

TEST(Clips, PlayingLoopsOneStatePerTick) {
  StageFixture f;
  f.stage.gotoAndStop("B", 1);
  Ctl clip = f.stage.control("clip");
  // From 9 the first tick gives 10 and the second wraps round to 1. After stop() three more ticks
  // leave it there.
  clip.gotoAndPlay(9);
  f.tick();
  EXPECT_EQ(clip.state(), 10);
  f.tick();
  EXPECT_EQ(clip.state(), 1);
  clip.stop();
  f.tick(3);
  EXPECT_EQ(clip.state(), 1);
}

TEST(Clips, ArtThatPlaysOnceStopsOnItsLastState) {
  auto c = fixtureContent();
  // The class has to be in the table before the fixture is made, since the fixture works on its
  // own copy of the content.
  c.classes.push_back({.name = "Once", .states = 3, .autoplay = true, .loops = false});
  StageFixture f(c);
  auto once = f.stage.makeClip("Once");
  f.stage.addToRoot(once);
  f.tick(5);
  EXPECT_EQ(once->state(), 3);
  // Five ticks would bring a looping clip of three states to 3 as well, by way of 2, 3, 1, 2, 3.
  // The playing flag is what tells the two apart.
  EXPECT_FALSE(once->playing());
}

// needsTick() tells whether another tick could change anything. Merely playing is not enough: a
// clip of one state has nowhere to go. A listener counts unless its name was marked steady, and a
// playing child counts even when its parent stands still.
TEST(Stillness, OnlyWhatTheNextTickCanChangeKeepsTheStageAwake) {
  auto c = fixtureContent();
  c.classes.push_back({.name = "Lone", .states = 1, .autoplay = true});
  struct Case {
    const char* what;
    std::function<void(StageFixture&)> set;
    bool needsTick;
  } cases[] = {
      {"a stopped screen", [](StageFixture&) {}, false},
      {"the playhead playing on", [](StageFixture& f) { f.stage.play(); }, true},
      {"a clip playing", [](StageFixture& f) { f.stage.control("clip").gotoAndPlay(2); }, true},
      {"a clip stopped again", [](StageFixture& f) { f.stage.control("clip").gotoAndPlay(2); f.stage.control("clip").stop(); }, false},
      {"a playing clip of one state", [](StageFixture& f) { f.stage.addToRoot(f.stage.makeClip("Lone")); }, false},
      {"a clip playing in a clip's state",
       [](StageFixture& f) { f.stage.control("clip").gotoAndStop(2); f.stage.find("clip.kid")->asClip()->play(); }, true},
      {"a per-frame listener", [](StageFixture& f) { f.stage.addSceneListener(EventType::Tick, "count", [](Event&) {}); }, true},
      {"a steady per-frame listener",
       [](StageFixture& f) {
         f.stage.addSceneListener(EventType::Tick, "keepInStep", [](Event&) {});
         f.stage.markSteadyTick("keepInStep");
       },
       false},
  };
  for (const auto& k : cases) {
    // A fresh stage for each case keeps listeners and playing clips of one case from waking the
    // next.
    StageFixture f(c);
    f.stage.gotoAndStop("B", 1);
    k.set(f);
    EXPECT_EQ(f.stage.needsTick(), k.needsTick) << k.what;
  }
}

TEST(Clips, RootClipsStayAboveEveryScreen) {
  StageFixture f;
  f.stage.gotoAndStop("A", 1);
  auto stars = f.stage.makeClip("Ten");
  f.stage.addToRoot(stars);
  f.stage.gotoAndStop("B", 2);
  f.stage.gotoAndStop("A", 3);
  ASSERT_EQ(f.stage.rootClips().size(), 1u);
  EXPECT_EQ(f.stage.rootClips().back(), stars);
  // The last child of the root is the overlay, so the newest root clip is the one before it.
  // Moving through two screens must not put their controls above it.
  auto& top = f.stage.root().children();
  EXPECT_EQ(top[top.size() - 2], stars) << "only the platform's overlay is above it";
}

TEST(Listeners, RunInFirstAddedOrderAndSurviveRemovalDuringDispatch) {
  EventTarget t;
  std::vector<std::string> ran;
  t.addListener(EventType::Click, "eraseClicked", [&](Event&) { ran.push_back("eraseClicked"); });
  t.addListener(EventType::Click, "eraseClicked1", [&](Event&) {
    ran.push_back("eraseClicked1");
    // The third listener was registered when the dispatch began, but removal takes effect at once,
    // so it is skipped in the same round.
    t.removeListener(EventType::Click, "third");
  });
  t.addListener(EventType::Click, "third", [&](Event&) { ran.push_back("third"); });
  // A name already used for the same event is refused with false, and the first handler stays,
  // along with its place in the order.
  EXPECT_FALSE(t.addListener(EventType::Click, "eraseClicked", [&](Event&) { ran.push_back("dup"); }));
  Event e;
  e.type = EventType::Click;
  t.dispatch(e);
  EXPECT_EQ(ran, (Strings{"eraseClicked", "eraseClicked1"}));
}

TEST(Listeners, HandlerThatMovesAwayFromItsOwnControl) {
  StageFixture f;
  int second = 0;
  f.stage.bindEntry("A", 3, [&] {
    // The move takes btn off the display in the middle of its own click. Its listeners go with it,
    // so the dispatch has to end without running "after".
    f.stage.control("btn").on(EventType::Click, "go", [&](Event&) { f.stage.gotoAndStop("C", 1); });
    f.stage.control("btn").on(EventType::Click, "after", [&](Event&) { ++second; });
  });
  f.stage.gotoAndStop("A", 3);
  f.stage.tap(f.stage.find("btn"));
  EXPECT_EQ(f.stage.currentScene(), "C");
  EXPECT_EQ(second, 0) << "the control left with its listeners";
}

TEST(Listeners, LeaveStepsRunOnEveryWayOutOfTheScene) {
  StageFixture f;
  int ticks = 0;
  // A scene listener belongs to the scene and not to the screen that added it: it keeps ticking on
  // A/4 and is removed when the step past A's last screen leads into B. No script has to clean up
  // by hand.
  f.stage.bindEntry("A", 3, [&] { f.stage.addSceneListener(EventType::Tick, "style", [&](Event&) { ++ticks; }); });
  f.stage.gotoAndStop("A", 3);
  f.tick();
  f.stage.gotoAndStop("A", 4);  // same scene: the tick stays
  f.tick();
  EXPECT_EQ(ticks, 2);
  f.stage.nextScreen();  // out of the scene by a step
  f.tick();
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(f.stage.display().hasListeners(EventType::Tick));
  EXPECT_TRUE(f.stage.leaveStepOwners().empty());
}

TEST(Pointer, TopMostObjectGetsTheEventAndClickNeedsTheSameControl) {
  StageFixture f;
  f.stage.gotoAndStop("A", 2);  // btn at (10,10) 100x50, other at (50,30) on top
  Strings got;
  f.stage.control("btn").on(EventType::Click, "b", [&](Event&) { got.push_back("btn"); });
  f.stage.control("other").on(EventType::Click, "o", [&](Event&) { got.push_back("other"); });
  f.stage.display().addListener(EventType::PointerDown, "anywhere", [&](Event&) { got.push_back("display"); });
  // The point lies in both controls, as btn covers x 10 to 110 and y 10 to 60, and other covers x
  // 50 to 150 and y 30 to 80. The latter has the higher z and gets the click. Press and release at
  // one point make a click; the display's listener hears just the press.
  f.stage.pointer(EventType::PointerDown, 60, 40);
  f.stage.pointer(EventType::PointerUp, 60, 40);
  f.stage.pointer(EventType::PointerDown, 15, 15);
  f.stage.pointer(EventType::PointerUp, 70, 40);  // released on another control: no click
  // A hidden control is passed over when looking for what lies under the pointer, so the same
  // point now reaches btn.
  f.stage.control("other").setVisible(false);
  f.stage.pointer(EventType::PointerDown, 60, 40);
  f.stage.pointer(EventType::PointerUp, 60, 40);
  EXPECT_EQ(got, (Strings{"display", "other", "display", "display", "btn"}));
}

TEST(Pointer, RollOverAndRollOut) {
  StageFixture f;
  f.stage.gotoAndStop("A", 1);
  Strings got;
  f.stage.control("btn").on(EventType::RollOver, "in", [&](Event&) { got.push_back("over"); });
  f.stage.control("btn").on(EventType::RollOut, "out", [&](Event&) { got.push_back("out"); });
  f.stage.pointer(EventType::PointerMove, 0, 0);
  f.stage.pointer(EventType::PointerMove, 20, 20);
  // This move stays inside btn, so it brings no second roll-over; the events mark crossings of the
  // edge, not positions.
  f.stage.pointer(EventType::PointerMove, 30, 20);
  f.stage.pointer(EventType::PointerMove, 300, 300);
  EXPECT_EQ(got, (Strings{"over", "out"}));
}

TEST(Pointer, LeavingAndEnteringTheDisplayReachOnlyDisplayWideListeners) {
  StageFixture f;
  f.stage.gotoAndStop("A", 1);
  Strings got;
  for (EventType t : {EventType::PointerLeave, EventType::PointerEnter, EventType::RollOut, EventType::RollOver,
                      EventType::PointerMove}) {
    // Both targets listen for the same five events, so anything wrongly sent to btn, or a roll
    // event reaching the display, would show up as an extra entry in the list.
    f.stage.control("btn").on(t, "btn", [&, t](Event&) { got.push_back("btn " + std::string(eventName(t))); });
    f.stage.display().addListener(t, "display", [&, t](Event& e) {
      got.push_back(std::string(eventName(t)) + " " + std::to_string(int(e.rootX)) + "," + std::to_string(int(e.rootY)));
    });
  }
  f.stage.pointer(EventType::PointerLeave, 20, 20);  // over btn, yet btn hears nothing of it
  f.stage.pointer(EventType::PointerEnter, 20, 20);
  // The coordinates come through without being clamped to the stage. No roll-out follows, because
  // the enter event before it did not count as moving onto btn.
  f.stage.pointer(EventType::PointerMove, -30, 900);  // off the stage: as it is, and no leave
  EXPECT_EQ(got, (Strings{"pointer-leave 20,20", "pointer-enter 20,20", "pointer-move -30,900"}));
}

TEST(Sound, StopAllCancelsAQueuedCompletion) {
  StageFixture f;
  int completions = 0;
  auto h = f.services.sound.play("beep");
  h->addListener(EventType::SoundComplete, "done", [&](Event&) { ++completions; });
  // The completion is not delivered inside endNow() but waits in the loop, which leaves stopAll()
  // time to withdraw it before runPending.
  f.services.sound.endNow();  // its end is queued...
  f.services.sound.stopAll();  // ...and stopping all sounds cancels it
  f.services.loop.runPending();
  EXPECT_EQ(completions, 0);

  auto h2 = f.services.sound.play("beep");
  h2->addListener(EventType::SoundComplete, "done", [&](Event&) { ++completions; });
  // The beep lasts 1.0 second, which is 30 ticks: after 29 nothing has completed, and the next one
  // ends it and takes it off the playing count.
  f.tick(29);
  EXPECT_EQ(completions, 0);
  f.tick();  // one second at 30 ticks a second
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(f.services.sound.playingCount(), 0);
}

TEST(EffectClip, RemovesItselfAtItsLastStateAndComesBackOnReentry) {
  StageFixture f;
  // The script belongs to the class and state, not to one clip, so it also applies to the fx made
  // on the next entry. Playing from state 1, three ticks lead to 4 and the fourth reaches 5, where
  // the clip takes itself away.
  f.stage.bindStateScript("Effect", 5, [](Clip& c) {
    c.removeFromParent();
    c.stop();
  });
  f.stage.gotoAndStop("C", 1);
  f.tick(3);
  EXPECT_TRUE(f.stage.control("fx").onDisplay());
  f.tick();
  EXPECT_FALSE(f.stage.control("fx").onDisplay());
  // Staying on the screen never puts the clip back, however long it lasts; only leaving and
  // entering again makes the placement anew, starting at state 1.
  f.tick(10);
  EXPECT_FALSE(f.stage.control("fx").onDisplay());
  f.stage.gotoAndStop("A", 1);
  f.stage.gotoAndStop("C", 1);
  EXPECT_TRUE(f.stage.control("fx").onDisplay());
  EXPECT_EQ(f.stage.control("fx").state(), 1);
}

// The real scene table.
struct RealStage : StageFixture {
  RealStage() : StageFixture(realContent()) {}
  // It is static because the base class needs the content before the derived object exists.
  static content::Content realContent() {
    content::Content c = content::embedded();
    return c;
  }
};

TEST(SceneTable, StepsAcrossSceneBorders) {
  RealStage f;
  f.stage.gotoAndStop("Scene_1", 20);
  // Screen 20 is the last of Scene_1, so a step goes to the first screen of the next scene in the
  // table. Stepping back from a first screen lands on the last one of the scene before, here 105.
  f.stage.nextScreen();
  EXPECT_EQ(f.stage.currentScene(), "Scene_2");
  EXPECT_EQ(f.stage.currentScreen(), 1);
  f.stage.gotoAndStop("Scene_1", 1);
  f.stage.prevScreen();
  EXPECT_EQ(f.stage.currentScene(), "Scene_MAin");
  EXPECT_EQ(f.stage.currentScreen(), 105);
  f.stage.gotoAndStop("Scene_Quran", 13);
  // This is the end of the whole table: the step is refused and the screen stays, with no wrap to
  // the first scene.
  EXPECT_FALSE(f.stage.nextScreen());
  EXPECT_EQ(f.stage.currentScreen(), 13);
}

TEST(SceneTable, TestResultsPlayFrom40AndStopOn83) {
  RealStage f;
  Strings ran;
  // The number is captured by value, since the loop variable is gone by the time the scripts run.
  for (int k : {66, 69, 73, 78}) f.stage.bindEntry("Scene_Test", k, [&, k] { ran.push_back(std::to_string(k)); });
  f.stage.bindEntry("Scene_Test", 83, [&] {
    ran.push_back("83");
    f.stage.stop();
  });
  f.stage.gotoAndPlay("Scene_Test", 40);
  // Screen 40 is entered by the call itself and 43 ticks lead to 83. The 17 ticks left over show
  // that the stop holds, as any further entry would raise the count above 44.
  f.tick(60);
  EXPECT_EQ(ran, (Strings{"66", "69", "73", "78", "83"}));
  EXPECT_EQ(f.stage.currentScreen(), 83);
  EXPECT_EQ(f.entered.size(), 44u);  // 40 to 83, one screen a tick
}

}  // namespace
}  // namespace lawha::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The monkey on the app as built, and on the app with a fault planted through the driver's
// test hook: it must catch the fault, and its printed script must show the same fault again
// when the driver replays it in a fresh app.

#include "driver/monkey.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "../support/app_fixture.h"
#include "modules.h"

namespace lawha {
namespace {

struct Outcome {
  MonkeyResult result;
  std::string out;
};

Outcome monkey(long long events, unsigned long long seed, std::function<void(App&)> plant = {}) {
  auto dir = test::freshDir("monkey");
  DriverOptions opts;
  opts.headless = true;
  opts.monkey = events;
  opts.seed = seed;
  opts.settingsDir = dir.string();
  opts.beforeStart = std::move(plant);
  std::ostringstream out, err;
  Outcome o{runMonkey(opts, out, err), out.str()};
  std::filesystem::remove_all(dir);
  return o;
}

std::string lastLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

// Runs what the monkey printed as `lawha --headless --seed S --settings-dir DIR --script FILE`
// would, on a settings directory made as the printed comments say.
std::string replay(const std::string& printed, unsigned long long seed, std::function<void(App&)> plant) {
  const std::string holding = "# with DIR holding ";
  auto dir = test::freshDir("replay");
  std::string script;
  std::istringstream in(printed);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("monkey:", 0) == 0) continue;
    if (line.rfind(holding, 0) == 0) {
      auto colon = line.find(": ", holding.size());
      test::writeFile(dir / line.substr(holding.size(), colon - holding.size()), line.substr(colon + 2));
    }
    script += line + "\n";
  }
  DriverOptions opts;
  opts.headless = true;
  opts.seed = seed;
  opts.settingsDir = dir.string();
  opts.beforeStart = std::move(plant);
  std::istringstream file(script);
  std::ostringstream out, err;
  EXPECT_EQ(runDriver(opts, file, out, err), 0) << err.str();
  std::filesystem::remove_all(dir);
  return out.str();
}

// Runs `then` on every press of a key other than Back and Menu (which the app leaves alone).
void onOtherKey(App& app, std::function<void()> then) {
  app.stage().application().addListener(EventType::KeyDown, "planted", [then](Event& e) {
    if (e.key == Key::Other) then();
  });
}

TEST(Monkey, RunsCleanOnTheAppAsBuilt) {
  auto o = monkey(3000, 11);
  EXPECT_EQ(o.result.status, 0) << o.out;
  EXPECT_TRUE(std::regex_match(o.out, std::regex("monkey: 3000 events, [1-9][0-9]* screens entered, 0 violations\n")))
      << o.out;
  // One seed gives one run of events, event for event.
  EXPECT_EQ(monkey(3000, 11).out, o.out);
}

TEST(Monkey, CatchesAPlantedFaultAndItsScriptShowsItAgain) {
  struct Row {
    const char* fault;
    std::function<void(App&)> plant;
    const char* violation;
    bool recent = false;  // it needs only the last few events, so the script holds 50 events at most
  };
  const Row rows[] = {
      {"a handler piled on the application",
       [](App& app) {
         onOtherKey(app, [&app] { app.stage().application().addListener(EventType::KeyDown, uniqueHandlerId("pile"), [](Event&) {}); });
       },
       "handler pile is registered twice for key-down on the application"},
      {"a move to a scene the table lacks",
       [](App& app) { onOtherKey(app, [&app] { app.stage().gotoAndStop("Scene_Nowhere", 1); }); },
       "fault move to a screen the table lacks: Scene_Nowhere/1"},
      {"two sounds at once",
       [](App& app) {
         onOtherKey(app, [&app] {
           app.services().sound->play("zaps");
           app.services().sound->play("zapspla");
         });
       },
       "2 app sounds play at once"},
      {"a value the app never writes",
       [](App& app) {
         onOtherKey(app, [&app] {
           auto store = app.services().storage->open("Rapor0");
           store->set("ArEn", "Klingon");
           store->flush();
         });
       },
       "settings file Rapor0.json holds ArEn=\"Klingon\""},
      {"a return address no return leads to",
       [](App& app) { onOtherKey(app, [&app] { app.root().current_Scene = "Scene_Quran"; }); },
       "current_Scene holds \"Scene_Quran\", not a scene the return leads to"},
      {"a per-frame tick left behind by its scene",
       [](App& app) {
         Stage& st = app.stage();
         st.bindEntry("Scene_1", 1, [&st] {
           st.stop();
           st.display().addListener(EventType::Tick, "planted_tick", [](Event&) {});
         });
       },
       "the display-wide tick listener planted_tick of Scene_1 outlives its scene on Scene_MAin"},
      {"a leave step for a scene not shown",
       [](App& app) {
         Stage& st = app.stage();
         st.bindEntry("Scene_1", 1, [&st] {
           st.stop();
           st.addLeaveStep("Scene_5", "planted", [] {});
         });
       },
       "leave steps of Scene_5 are still pending on Scene_1"},
      {"a bad move when a sound is cut short",
       [](App& app) {
         onOtherKey(app, [&app] {
           auto& svc = app.services();
           auto sound = app.root().playSound("ta_2");
           double endsAt = svc.clock->now() + 1.5;
           sound->addListener(EventType::SoundComplete, "planted", [&app, endsAt](Event&) {
             if (app.services().clock->now() < endsAt - 1e-9) app.stage().gotoAndStop("Scene_Nowhere", 2);
           });
         });
       },
       "fault move to a screen the table lacks: Scene_Nowhere/2", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.fault);
    auto o = monkey(20000, 3, row.plant);
    ASSERT_EQ(o.result.status, 1) << o.out;
    EXPECT_EQ(o.result.violation, row.violation);
    std::string last = lastLine(o.out);
    EXPECT_TRUE(std::regex_search(last, std::regex("^monkey: [0-9]+ events, [0-9]+ screens entered, 1 violation \\(seed 3, event [0-9]+\\): ")))
        << last;
    EXPECT_NE(last.find(row.violation), std::string::npos) << last;
    EXPECT_NE(o.out.find("# monkey seed 3: violation at event "), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("# note:"), std::string::npos) << o.out;
    if (row.recent) {
      EXPECT_LE(o.result.scriptEvents, 50u) << o.out;
    }

    std::string again = replay(o.out, 3, row.plant);
    EXPECT_NE(again.find("\nviolation " + std::string(row.violation) + "\n"), std::string::npos) << again;
  }
}

TEST(Monkey, StartsTheAppAgainAfterTheExitPanelEndsIt) {
  // A yes button in the exit panel, as the panel will hold: the monkey taps it while the
  // panel shows, and goes on in a new run on the same settings.
  auto plant = [](App& app) {
    onOtherKey(app, [&app] {
      auto panel = app.stage().find("ExitClipe");
      if (!panel || panel->childByName("button_yes")) return;
      auto yes = std::make_shared<DisplayObject>();
      yes->name = "button_yes";
      yes->width = 100;
      yes->height = 50;
      AppHost* host = app.services().host;
      yes->addListener(EventType::PointerDown, "fl_CloseWindoww1", [host](Event&) {
        host->command("quit");
        host->exit();
      });
      panel->addChild(yes);
    });
  };
  auto o = monkey(6000, 5, plant);
  EXPECT_EQ(o.result.status, 0) << o.out;
  EXPECT_GT(o.result.runs, 1) << o.out;
  EXPECT_EQ(o.result.events, 6000);
}

TEST(Monkey, AViolationInALaterRunReplaysOnTheSettingsThatRunFound) {
  // The first run writes a setting and ends; the next run, reading it, breaks an invariant.
  auto plant = [](App& app) {
    onOtherKey(app, [&app] {
      auto store = app.services().storage->open("Rapor0");
      if (store->get("ArEn") == "English") {
        app.stage().gotoAndStop("Scene_Nowhere", 3);
        return;
      }
      store->set("ArEn", "English");
      store->flush();
      app.services().host->exit();
    });
  };
  auto o = monkey(20000, 2, plant);
  ASSERT_EQ(o.result.status, 1) << o.out;
  EXPECT_EQ(o.result.runs, 2);
  EXPECT_NE(o.out.find("\n# with DIR holding Rapor0.json: {\"ArEn\":\"English\"}\n"), std::string::npos) << o.out;
  std::string again = replay(o.out, 2, plant);
  EXPECT_NE(again.find("\nviolation fault move to a screen the table lacks: Scene_Nowhere/3\n"), std::string::npos)
      << again;
}

}  // namespace
}  // namespace lawha

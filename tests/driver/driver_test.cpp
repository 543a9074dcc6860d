#include "driver/driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "../app/app_fixture.h"

namespace lawha {
namespace {

struct Run {
  int status;
  std::string out, err;
};

// Every run keeps its stores in a fresh directory, so no run sees another's settings.
Run run(const std::string& script, std::vector<std::string> args = {"--headless", "--script", "-"}) {
  auto dir = test::freshDir("driver");
  args.insert(args.begin(), {"--settings-dir", dir.string()});
  std::istringstream in(script);
  std::ostringstream out, err;
  int status = driverMain(args, in, out, err);
  std::filesystem::remove_all(dir);
  return {status, out.str(), err.str()};
}

TEST(Driver, StartsIntoTheStartScreenAndPrints) {
  auto r = run(
      "print scene\n"
      "tick   # the start-up screen plays on\n"
      "print scene\n"
      "print field outPro\n"
      "print field current_Scene\n"
      "print control sparkle\n"
      "print control nothing_here\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "enter Scene_Start/1\n"
            "debug  no ad present to change visibility of!\n"
            "debug loadInterstitial\n"
            "ad fullscreen load\n"
            "ad request child-directed=1 under-age=1\n"
            "scene Scene_Start/1\n"
            "enter Scene 25/1\n"
            "debug  no ad present to change visibility of!\n"
            "debug  no ad present to change visibility of!\n"
            "scene Scene 25/1 label=EXitPanel\n"
            "field outPro=0\n"
            "field current_Scene=none\n"
            "control sparkle state=1 visible=1 x=380 y=60 sx=1 sy=1 alpha=1\n"
            "control nothing_here absent\n");
}

TEST(Driver, CommandsThatCannotBeDoneSayWhyAndTheScriptGoesOn) {
  auto r = run(
      "jump\n"
      "tap nothing_here\n"
      "sound end\n"
      "tick x\n"
      "print field no_such_field\n"
      "key sideways\n"
      "print scene\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "enter Scene_Start/1\n"
            "debug  no ad present to change visibility of!\n"
            "debug loadInterstitial\n"
            "ad fullscreen load\n"
            "ad request child-directed=1 under-age=1\n"
            "! unknown command: jump\n"
            "! absent nothing_here\n"
            "! no sound playing\n"
            "! bad command: tick x\n"
            "! no field no_such_field\n"
            "! bad command: key sideways\n"
            "scene Scene_Start/1\n");
}

TEST(Driver, TheStartScreenSparkleIsGoneAfterItsLastState) {
  // Entered on the first tick at state 1, it reaches state 40 on the fortieth tick after.
  auto r = run("tick\ntick 38\nprint control sparkle\ntick\nprint control sparkle\n");
  EXPECT_NE(r.out.find("control sparkle state=39 visible=1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("control sparkle absent"), std::string::npos) << r.out;
}

TEST(Driver, BadOptionsAndUnreadableScriptsExitWith2) {
  struct {
    std::vector<std::string> args;
    const char* says;
  } rows[] = {
      {{"--headless", "--bogus"}, "unknown option --bogus"},
      {{"--headless", "--script"}, "needs a value"},
      {{"--headless", "--script", "/nonexistent/x.lawha"}, "cannot read script"},
      {{"--headless", "--seed", "12x", "--script", "-"}, "--seed needs a whole number"},
      {{"--headless", "--random", "0.5,1.5", "--script", "-"}, "fractions in [0,1)"},
      {{"--headless", "--ads", "sometimes", "--script", "-"}, "--ads takes ok, off, no-admob, no-fullscreen, fail or throw"},
  };
  for (const auto& row : rows) {
    auto r = run("", row.args);
    EXPECT_EQ(r.status, 2) << row.says;
    EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
// Every driver script under tests/scenarios runs and must print exactly its .out file.
// A first line "#! ARGS" gives extra options (such as --random 0.5,0.1). With
// LAWHA_UPDATE_SCENARIOS set (scripts/update-scenarios), each trace is written as its .out
// file instead, for a change of behaviour that is meant.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../support/app_fixture.h"
#include "driver/driver.h"

namespace lawha::test {
namespace {

TEST(Scenarios, EachScriptPrintsItsExpectedTrace) {
  auto dir = std::filesystem::path(LAWHA_SOURCE_DIR) / "tests" / "scenarios";
  const bool update = std::getenv("LAWHA_UPDATE_SCENARIOS") != nullptr;
  int ran = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".lawha") continue;
    std::string script = readFile(entry.path());
    auto expectedPath = entry.path();
    expectedPath.replace_extension(".out");
    ASSERT_TRUE(update || std::filesystem::exists(expectedPath)) << expectedPath;

    auto settings = freshDir("scenario");
    // Scenario scripts never reach the network: every download fails at once.
    std::vector<std::string> args{"--headless", "--offline", "--settings-dir", settings.string(), "--script", "-"};
    if (script.rfind("#! ", 0) == 0) {
      std::istringstream extra(script.substr(3, script.find('\n') - 3));
      for (std::string a; extra >> a;) args.push_back(a);
    }
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(driverMain(args, in, out, err), 0) << entry.path() << err.str();
    if (update)
      std::ofstream(expectedPath, std::ios::binary) << out.str();
    else
      EXPECT_EQ(out.str(), readFile(expectedPath)) << entry.path().filename();
    std::filesystem::remove_all(settings);
    ++ran;
  }
  EXPECT_GT(ran, 0);
}

}  // namespace
}  // namespace lawha::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The sound classes as the build and readers see them: the voices made from their words, the
// list in docs/assets.md, and what the driver says each plays from.

#include "driver/sound_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "driver/driver.h"
#include "../support/app_fixture.h"

namespace lawha {
namespace {

const std::filesystem::path kSource = LAWHA_SOURCE_DIR;

// The text between the markers is made afresh and the whole document compared, so a current
// document comes back from withSoundDoc unchanged. An empty result is the sign that the markers
// were not found, and it is checked first so that this case gets its own message.
TEST(SoundList, TheAssetsDocListsEverySoundOfTheContent) {
  const std::string doc = test::readFile(kSource / "docs/assets.md");
  const std::string fresh = withSoundDoc(doc);
  ASSERT_FALSE(fresh.empty()) << "docs/assets.md lost its sound markers";
  EXPECT_EQ(doc, fresh) << "docs/assets.md is out of date: cmake --build --preset asan --target assets_doc";
}

TEST(SoundList, RecitationsHaveNoWordsForAVoiceToSay) {
  const auto all = soundsByModule();
  const auto quran = std::find_if(all.begin(), all.end(), [](const auto& m) { return m.first == "quran"; });
  // Stops the test before the loop below would dereference the end iterator.
  ASSERT_NE(quran, all.end());
  for (const auto& s : quran->second) EXPECT_EQ(s.speech, "") << s.name << " would be synthesised";
}

TEST(SoundList, PrintSoundSaysWhatEachClassPlaysFrom) {
  const auto assets = test::freshDir("assets");
  // One byte is no playable WAV, yet ta_2 must still be reported as a recording: the report rests
  // on the file being there, not on its sound being decoded.
  test::writeFile(assets / "ta_2.wav", "x");
  std::istringstream script("print sound ta_2\nprint sound ta_4\nprint sound zapspla\nprint sound nosuch\n");
  std::ostringstream out, err;
  const auto settings = test::freshDir("settings");
  ASSERT_EQ(driverMain({"--headless", "--offline", "--settings-dir", settings.string(), "--assets", assets.string(),
                        "--script", "-"},
                       script, out, err),
            0)
      << err.str();
  const std::string said = out.str();
  EXPECT_NE(said.find("sound ta_2 source=recording file=" + (assets / "ta_2.wav").string() + "\n"), std::string::npos) << said;
#if LAWHA_VOICES
  EXPECT_NE(said.find("sound ta_4 source=voice text=مُمْتَاز\n"), std::string::npos) << "the build's voice: " << said;
#else
  EXPECT_NE(said.find("sound ta_4 source=tone\n"), std::string::npos) << "built without voices: " << said;
#endif
  EXPECT_NE(said.find("sound zapspla source=tone\n"), std::string::npos) << said;
  // An unknown name is answered in the output and does not fail the run: driverMain still had to
  // return 0 above.
  EXPECT_NE(said.find("! no sound nosuch\n"), std::string::npos) << said;
  std::filesystem::remove_all(assets);
  std::filesystem::remove_all(settings);
}

// scripts/voices with a lister and an espeak-ng of the test's own: which voices it makes.
struct VoicesScript : ::testing::Test {
  void SetUp() override {
    test::writeFile(dir / "espeak", "#!/bin/sh\n# -v ar -s N -f WORDS -w OUT\necho \"$6\" >> \"$(dirname \"$0\")/spoken\"\ncp \"$6\" \"$8\"\n");
    std::filesystem::permissions(dir / "espeak", std::filesystem::perms::owner_all);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Runs the script on LIST ("CLASS<TAB>WORDS" lines); the voices it spoke, in any order, sorted.
  std::vector<std::string> build(const std::string& list) {
    test::writeFile(dir / "list", list);
    test::writeFile(dir / "lister", "#!/bin/sh\ncat \"$(dirname \"$0\")/list\"\n");
    std::filesystem::permissions(dir / "lister", std::filesystem::perms::owner_all);
    std::filesystem::remove(dir / "spoken");
    const std::string cmd = (kSource / "scripts/voices").string() + " " + (dir / "lister").string() + " " +
                            (dir / "voices").string() + " " + (dir / "words").string() + " " +
                            (dir / "espeak").string() + " 2>&1";
    // The raw result of std::system, overwritten by each build; the tests only compare it with 0.
    status = std::system(cmd.c_str());
    std::vector<std::string> spoken;
    std::istringstream in(test::readFile(dir / "spoken"));
    for (std::string line; std::getline(in, line);) spoken.push_back(std::filesystem::path(line).filename().string());
    std::sort(spoken.begin(), spoken.end());
    return spoken;
  }
  // Made anew for each test, but kept between the builds of one test, so a later build finds the
  // voices and words an earlier one left.
  std::filesystem::path dir = test::freshDir("voices");
  int status = 0;
};

TEST_F(VoicesScript, MakesAVoiceAgainOnlyWhenItsWordsChanged) {
  using V = std::vector<std::string>;
  EXPECT_EQ(build("a\tواحد\nb\tاثنان\n"), (V{"a.new.txt", "b.new.txt"})) << "a first build speaks every word";
  EXPECT_EQ(test::readFile(dir / "voices/a.wav"), "واحد");
  // The lister and its list were written again with the same content, so newer files alone must
  // not cause a voice to be made.
  EXPECT_EQ(build("a\tواحد\nb\tاثنان\n"), V{}) << "nothing changed: nothing spoken";
  EXPECT_EQ(build("a\tواحد\nb\tثلاثة\n"), V{"b.new.txt"}) << "one word changed";
  EXPECT_EQ(test::readFile(dir / "voices/b.wav"), "ثلاثة");
  EXPECT_EQ(build("a\tواحد\n"), V{}) << "a class without words any more";
  EXPECT_FALSE(std::filesystem::exists(dir / "voices/b.wav")) << "its voice goes";
  EXPECT_FALSE(std::filesystem::exists(dir / "words/b.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir / "voices/a.wav"));
  EXPECT_EQ(status, 0);
  // Joined to the voices folder, this name would put a.wav one level up, in the test's own folder.
  build("../a\tواحد\n");
  EXPECT_NE(status, 0) << "a class name that would leave the folder stops the build";
}

}  // namespace
}  // namespace lawha

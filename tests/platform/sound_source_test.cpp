// SPDX-License-Identifier: GPL-3.0-or-later
// Where a sound plays from: a dropped-in file, a found recording, a made voice, else a tone.

#include "platform/sound_source.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/data_dir.h"
#include "../support/app_fixture.h"

namespace lawha::test {
namespace {

// Checks how a sound class is resolved to a source and how the program finds its data folder.
// SoundFinder takes a content table and a set of folders, and tries them in a fixed order: asset
// file, recording, voice, tone. The lookup tests use the recordings kept in the source tree and
// throwaway folders for the rest, so their answers do not depend on the machine. A further test
// compares the names used by the embedded content with a fixed list, and with the installed
// recordings where they exist.
const std::filesystem::path kRecordings = std::filesystem::path(LAWHA_SOURCE_DIR) / "tests/fixtures/recordings";

struct SoundFinderTest : ::testing::Test {
  void SetUp() override {
    content.sounds = {
        {.name = "word", .speech = "كَلِمَة"},
        {.name = "cry", .speech = "أَسَد", .recording = "lion"},
        {.name = "goat", .speech = "مَاعِز", .recording = "goat"},  // no recording of it is found
        {.name = "crow", .recording = "crow"},
        {.name = "verse"},                          // a recitation: no words, never a voice
        {.name = "sub/word", .speech = "كَلِمَة"},  // a name that would leave its folder
    };
    std::filesystem::create_directories(voices / "sub");
    std::filesystem::create_directories(assets / "sub");
    // Voice files exist for four classes only. The one for verse is deliberate: the class has no
    // speech, so its file must be ignored. The crow gets none, so only a recording can answer for
    // it.
    for (const char* cls : {"word", "cry", "goat", "verse"}) writeFile(voices / (std::string(cls) + ".ogg"), "x");
    // Both folders hold a file that the name sub/word would reach. The tone expected for it thus
    // shows that the name was refused, not that nothing was there.
    writeFile(voices / "sub/word.ogg", "x");
    writeFile(assets / "sub/word.wav", "x");
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // Members are initialised in the order of declaration, so root has to stay ahead of voices and
  // assets, which are built from it.
  std::filesystem::path root = freshDir("sounds"), voices = root / "voices", assets = root / "assets";
  content::Content content;
};

TEST_F(SoundFinderTest, LooksForTheAssetFileTheRecordingTheVoiceThenATone) {
  const SoundPlaces all{.assets = assets, .voices = voices, .recordings = kRecordings};
  const SoundPlaces none{};
  // The recording lies two folders down although the class names just "lion", so the search has to
  // go through the whole tree.
  const std::string lion = (kRecordings / "mammals/cats/lion.ogg").string();
  struct Case {
    const char* what;
    SoundPlaces places;
    std::string asset;  // a file put in the asset folder first
    std::string cls, line;
  } cases[] = {
      {"a word says its voice", all, "", "word", "sound word source=voice text=كَلِمَة"},
      {"a file of its name in the asset folder wins", all, "word.wav", "word",
       "sound word source=recording file=" + (assets / "word.wav").string()},
      {"an Ogg file there too", all, "word.ogg", "word", "sound word source=recording file=" + (assets / "word.ogg").string()},
      {"a cry plays its recording before the animal's name", all, "", "cry", "sound cry source=recording file=" + lion},
      {"the asset folder wins over the recording", all, "cry.ogg", "cry",
       "sound cry source=recording file=" + (assets / "cry.ogg").string()},
      {"no recording found: the animal's name", all, "", "goat", "sound goat source=voice text=مَاعِز"},
      {"a recording found by its exact name, in any folder below", all, "", "crow",
       "sound crow source=recording file=" + (kRecordings / "birds/crow.ogg").string()},
      {"a class without words gets no voice, even a stray one", all, "", "verse", "sound verse source=tone"},
      {"nothing leaves its folder", all, "", "sub/word", "sound sub/word source=tone"},
      {"nowhere to look: tones", none, "", "cry", "sound cry source=tone"},
  };
  for (const auto& c : cases) {
    // The file is put in place before the finder is built and removed after the answer, so that it
    // cannot win in a later case. Left behind, word.wav would still be there when the word.ogg
    // case runs.
    if (!c.asset.empty()) writeFile(assets / c.asset, "x");
    SoundFinder finder(content, c.places);
    EXPECT_EQ(finder.describe(c.cls), c.line) << c.what;
    if (!c.asset.empty()) std::filesystem::remove(assets / c.asset);
  }
  SoundFinder finder(content, all);
  // An unknown class gives no value, unlike a known class with nothing to play, which gives a
  // tone.
  EXPECT_EQ(finder.describe("nosuch"), std::nullopt) << "not a sound of the catalogue";
}

// The animal sounds recorded in Debian's tuxpaint-stamps-default (2022.06.04), by name: what a
// sound class can name as its recording.
const std::set<std::string> kRecorded = {
    "badger", "bear", "beaver", "bee", "bison", "blackbird", "bull", "camel", "caribou", "chimp",
    "cow", "cow_white", "crow", "cuckoo", "deer", "doe", "dog", "dolphin", "donkey", "drake",
    "dromedary", "duck", "elephant", "ferret", "fox", "frog", "gander", "giraffe", "goat", "gorilla",
    "grasshopper", "hen", "heron_greatblue_flying", "hippopotamus", "hornet", "horse", "iguana",
    "koala", "lark", "lion", "mosquito", "mountaingoat", "mouse", "nandou", "orca", "owl", "penguin",
    "pig", "pig_golden", "pig_golden2", "quetzal", "rabbit", "ram", "rooster", "sea_lion", "seagull",
    "sheep", "sheep_lamb", "squirrel", "tiger", "tucan", "turkey", "vulture", "whale", "wombat",
    "xanthia", "zebra"};

TEST(Recordings, EveryRecordingTheContentNamesIsOneThePackageHas) {
  for (const auto& s : content::embedded().sounds) {
    // Naming a recording is optional; a class without one has nothing to look up in the list.
    if (s.recording.empty()) continue;
    EXPECT_TRUE(kRecorded.count(s.recording)) << s.name << " names " << s.recording;
  }
  // Where the package is installed, each of those names is found there.
  const SoundPlaces system = SoundPlaces::standard({});
  // The check against the fixed list has already run at this point, so a machine without the
  // package skips only the search on disk.
  if (!std::filesystem::is_directory(system.recordings)) GTEST_SKIP() << "no " << system.recordings;
  content::Content c;
  // Each class gets a recording and no speech, so a missing file would come back as a tone and
  // fail the check on its source.
  for (const auto& name : kRecorded) c.sounds.push_back({.name = name, .recording = name});
  SoundFinder finder(c, system);
  for (const auto& name : kRecorded) {
    const SoundSource found = finder.find(name);
    EXPECT_EQ(found.from, SoundSource::From::Recording) << name;
    EXPECT_EQ(found.file.filename(), name + ".ogg");
  }
}

TEST(DataDir, LiesBesideTheExecutableInstalledOrInTheBuildTree) {
  const auto root = freshDir("data");
  std::filesystem::create_directories(root / "usr/bin");
  std::filesystem::create_directories(root / "usr/share/lawha");
  std::filesystem::create_directories(root / "build/share/lawha");
  // The executables are never created; only the share folders exist. For usr/bin/lawha the data
  // lies one level above the program's folder, for build/lawha directly beside the program.
  EXPECT_EQ(dataDirBeside(root / "usr/bin/lawha"), root / "usr/share/lawha") << "installed";
  EXPECT_EQ(dataDirBeside(root / "build/lawha"), root / "build/share/lawha") << "in the build tree";
  // With no share folder in either position the answer is an empty path, not a guess.
  EXPECT_EQ(dataDirBeside(root / "elsewhere/lawha"), std::filesystem::path()) << "neither";
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace lawha::test

#include "platform/file_store.h"

#include <gtest/gtest.h>

#include "../support/app_fixture.h"

namespace lawha::test {
namespace {

struct Debug : DebugOutput {
  void write(std::string_view t) override { lines.emplace_back(t); }
  std::vector<std::string> lines;
};

struct StoreFixture {
  StoreFixture() : dir(freshDir("store")) {}
  ~StoreFixture() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  Debug debug;
};

TEST(FileStore, ValuesSurviveARestart) {
  StoreFixture f;
  {
    FileStorage s(f.dir, &f.debug);
    auto st = s.open("Rapor1");
    st->set("style", "Plant");
    EXPECT_TRUE(st->flush());
  }
  FileStorage again(f.dir, &f.debug);
  EXPECT_EQ(again.open("Rapor1")->get("style"), "Plant");
  EXPECT_EQ(again.open("Rapor1"), again.open("Rapor1")) << "one store per name in a run";
  EXPECT_TRUE(f.debug.lines.empty());
}

TEST(FileStore, ACrashBetweenWriteAndRenameKeepsThePreviousValue) {
  StoreFixture f;
  {
    FileStorage s(f.dir, &f.debug);
    auto st = s.open("Rapor0");
    st->set("ArEn", "English");
    st->flush();
    s.beforeRename = [] { throw std::runtime_error("power cut"); };
    st->set("ArEn", "Arabic");
    EXPECT_THROW(st->flush(), std::runtime_error);
  }
  FileStorage after(f.dir, &f.debug);
  EXPECT_EQ(after.open("Rapor0")->get("ArEn"), "English");
  EXPECT_TRUE(f.debug.lines.empty()) << "a leftover temporary file is no fault";
}

TEST(FileStore, ACorruptFileReadsEmptyIsReportedOnceAndIsKeptAside) {
  const char* bad[] = {"{not json", "[1,2]", R"({"ArEn": 5})", "\xff\xfe"};
  for (const char* text : bad) {
    StoreFixture f;
    writeFile(f.dir / "Rapor0.json", text);
    FileStorage s(f.dir, &f.debug);
    auto st = s.open("Rapor0");
    EXPECT_FALSE(st->get("ArEn")) << text;
    s.open("Rapor0");
    EXPECT_EQ(f.debug.lines.size(), 1u) << text;
    EXPECT_EQ(readFile(f.dir / "Rapor0.json"), text) << "untouched until the store is written";
    st->set("ArEn", "English");
    EXPECT_TRUE(st->flush());
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(f.dir))
      if (e.path().filename().string().rfind("Rapor0.json.corrupt-", 0) == 0) {
        ++aside;
        EXPECT_EQ(readFile(e.path()), text);
      }
    EXPECT_EQ(aside, 1) << text;
    std::map<std::string, std::string> values;
    std::string why;
    EXPECT_TRUE(FileStorage::read(f.dir / "Rapor0.json", values, why));
    EXPECT_EQ(values["ArEn"], "English");
  }
}

TEST(FileStore, AnUnwritableDirectoryFailsTheFlushAndKeepsTheValuesInMemory) {
  StoreFixture f;
  writeFile(f.dir / "blocker", "a file where the directory should be");
  FileStorage s(f.dir / "blocker", &f.debug);
  auto st = s.open("Rapor1");
  st->set("style", "Thing");
  EXPECT_FALSE(st->flush());
  EXPECT_EQ(st->get("style"), "Thing");
  ASSERT_EQ(f.debug.lines.size(), 1u);
  EXPECT_NE(f.debug.lines[0].find("was not written"), std::string::npos);
}

}  // namespace
}  // namespace lawha::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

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

// A JSON object of the valid store {"ArEn": "English"} padded with blanks to `size` bytes.
std::string paddedStore(std::size_t size) {
  std::string body = R"({"ArEn": "English"})";
  return body + std::string(size - body.size(), ' ');
}

TEST(FileStore, WhatIsNoRegularFileOfAtMostOneMebibyteIsUnreadableNeverBlocksAndIsKeptAside) {
  const std::size_t max = FileStorage::kMaxFileBytes;
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> plant;
    const char* why;
  } cases[] = {
      {"a FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
      {"a link to /dev/zero", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, "not a regular file"},
      {"a link to /dev/urandom", [](const auto& p) { std::filesystem::create_symlink("/dev/urandom", p); }, "not a regular file"},
      {"a directory", [](const auto& p) { std::filesystem::create_directory(p); }, "not a regular file"},
      {"a valid store one byte over the bound", [max](const auto& p) { writeFile(p, paddedStore(max + 1)); }, "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The app opens the store on the main menu (a blocking read would hang there) and takes
    // the default numeral form.
    AppFixture app([&](AppFixture& fx) { c.plant(fx.dir / "Rapor0.json"); });
    app.tap("a000");
    EXPECT_EQ(app.at(), "Scene_MAin/1");
    ASSERT_TRUE(app.root().MySoAll_En_OR_Ar);
    EXPECT_EQ(app.count("debug settings store Rapor0 is unreadable (" + std::string(c.why)), 1);
    EXPECT_EQ(app.root().MySoAll_En_OR_Ar->get("ArEn"), "Arabic");

    // Written back, the store keeps the thing aside under another name, unread.
    StoreFixture f;
    const auto file = f.dir / "Rapor0.json";
    c.plant(file);
    FileStorage s(f.dir, &f.debug);
    auto st = s.open("Rapor0");
    EXPECT_FALSE(st->get("ArEn"));
    st->set("ArEn", "English");
    EXPECT_TRUE(st->flush());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    EXPECT_EQ(FileStorage(f.dir, &f.debug).open("Rapor0")->get("ArEn"), "English");
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(f.dir))
      aside += e.path().filename().string().rfind("Rapor0.json.corrupt-", 0) == 0;
    EXPECT_EQ(aside, 1);
  }
  // A FIFO left at the temporary name does not block the write-back either.
  {
    StoreFixture f;
    ASSERT_EQ(::mkfifo((f.dir / "Rapor0.json.tmp").c_str(), 0600), 0);
    FileStorage s(f.dir, &f.debug);
    auto st = s.open("Rapor0");
    st->set("ArEn", "English");
    EXPECT_TRUE(st->flush());
    EXPECT_EQ(FileStorage(f.dir, &f.debug).open("Rapor0")->get("ArEn"), "English");
  }
  // A store of exactly the bound is read.
  StoreFixture f;
  writeFile(f.dir / "Rapor0.json", paddedStore(max));
  FileStorage s(f.dir, &f.debug);
  EXPECT_EQ(s.open("Rapor0")->get("ArEn"), "English");
  EXPECT_TRUE(f.debug.lines.empty());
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <functional>
#include <optional>

#include "../support/app_fixture.h"

namespace lawha::test {
namespace {

struct Debug : DebugOutput {
  // The text is copied into a string of its own, so it can be checked after the view passed in has
  // ended.
  void write(std::string_view t) override { lines.emplace_back(t); }
  std::vector<std::string> lines;
};

struct StoreFixture {
  StoreFixture() : dir(freshDir("store")) {}
  // A test declares its FileStorage after the fixture, so the storage is destroyed before the
  // directory goes and before the sink it points to.
  ~StoreFixture() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  Debug debug;
};

TEST(FileStore, ValuesSurviveARestart) {
  StoreFixture f;
  {
    // The block ends the first storage, so the value read below it has to come from the file.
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
    // The first flush has to finish before the hook is set, because it puts "English" in place as
    // the value to fall back on. The second flush throws just before its rename, so Rapor0.json
    // still holds the old text.
    s.beforeRename = [] { throw std::runtime_error("power cut"); };
    st->set("ArEn", "Arabic");
    EXPECT_THROW(st->flush(), std::runtime_error);
  }
  FileStorage after(f.dir, &f.debug);
  EXPECT_EQ(after.open("Rapor0")->get("ArEn"), "English");
  EXPECT_TRUE(f.debug.lines.empty()) << "a leftover temporary file is no fault";
}

TEST(FileStore, ACorruptFileReadsEmptyIsReportedOnceAndIsKeptAside) {
  // The texts fail in different ways: broken JSON, valid JSON that is not an object, an object
  // whose value is not a string, and bytes that are not UTF-8.
  const char* bad[] = {"{not json", "[1,2]", R"({"ArEn": 5})", "\xff\xfe"};
  for (const char* text : bad) {
    StoreFixture f;
    writeFile(f.dir / "Rapor0.json", text);
    FileStorage s(f.dir, &f.debug);
    auto st = s.open("Rapor0");
    EXPECT_FALSE(st->get("ArEn")) << text;
    // Opening the same name again must add no second report, so the count stays at 1.
    s.open("Rapor0");
    EXPECT_EQ(f.debug.lines.size(), 1u) << text;
    EXPECT_EQ(readFile(f.dir / "Rapor0.json"), text) << "untouched until the store is written";
    st->set("ArEn", "English");
    EXPECT_TRUE(st->flush());
    int aside = 0;
    // rfind with position 0 can match at the start alone, so the test below is a prefix test and
    // leaves the rest of the name free.
    for (const auto& e : std::filesystem::directory_iterator(f.dir))
      if (e.path().filename().string().rfind("Rapor0.json.corrupt-", 0) == 0) {
        ++aside;
        EXPECT_EQ(readFile(e.path()), text);
      }
    EXPECT_EQ(aside, 1) << text;
    // Reads the file directly, past the store's memory, to show that the new file is valid by
    // itself.
    std::map<std::string, std::string> values;
    std::string why;
    EXPECT_TRUE(FileStorage::read(f.dir / "Rapor0.json", values, why));
    EXPECT_EQ(values["ArEn"], "English");
  }
}

// A JSON object of the valid store {"ArEn": "English"} padded with blanks to `size` bytes.
std::string paddedStore(std::size_t size) {
  // The body is 19 characters, and size must be at least that, or the unsigned subtraction wraps
  // to a huge count. Trailing blanks are legal JSON, so length is the sole reason to refuse such a
  // file.
  std::string body = R"({"ArEn": "English"})";
  return body + std::string(size - body.size(), ' ');
}

TEST(FileStore, WhatIsNoRegularFileOfAtMostOneMebibyteIsUnreadableNeverBlocksAndIsKeptAside) {
  const std::size_t max = FileStorage::kMaxFileBytes;
  struct Case {
    const char* what;
    // Runs twice per case, once in the app's directory and once in a bare store's. A failed
    // ASSERT_EQ inside it leaves the lambda, not the test.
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
    // symlink_status does not follow links, so this fails if the link is still there and the write
    // went through it to the device.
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
    // Opening a FIFO for writing normally waits for a reader, and here there is none, so a plain
    // open of the temporary name would hang.
    ASSERT_EQ(::mkfifo((f.dir / "Rapor0.json.tmp").c_str(), 0600), 0);
    FileStorage s(f.dir, &f.debug);
    auto st = s.open("Rapor0");
    st->set("ArEn", "English");
    EXPECT_TRUE(st->flush());
    EXPECT_EQ(FileStorage(f.dir, &f.debug).open("Rapor0")->get("ArEn"), "English");
  }
  // A store of exactly the bound is read.
  StoreFixture f;
  // The bound is inclusive: max bytes are read, while the max + 1 bytes in the table above are
  // refused.
  writeFile(f.dir / "Rapor0.json", paddedStore(max));
  FileStorage s(f.dir, &f.debug);
  EXPECT_EQ(s.open("Rapor0")->get("ArEn"), "English");
  EXPECT_TRUE(f.debug.lines.empty());
}

TEST(FileStore, AnUnwritableDirectoryFailsTheFlushAndKeepsTheValuesInMemory) {
  StoreFixture f;
  writeFile(f.dir / "blocker", "a file where the directory should be");
  // The path names a regular file, so nothing can be created beneath it, whatever rights the user
  // running the test has.
  FileStorage s(f.dir / "blocker", &f.debug);
  auto st = s.open("Rapor1");
  st->set("style", "Thing");
  EXPECT_FALSE(st->flush());
  EXPECT_EQ(st->get("style"), "Thing");
  // The single line is the flush's own, so opening the store under this path reported nothing.
  ASSERT_EQ(f.debug.lines.size(), 1u);
  EXPECT_NE(f.debug.lines[0].find("was not written"), std::string::npos);
}

// Two instances of the app write one store back in turn, as fast as they can, while a third
// reads it: the reader only ever finds a whole store, and no write-back fails.
TEST(FileStore, TwoInstancesWritingOneStoreNeverShowAPartialFileOrFail) {
  StoreFixture f;
  FileStorage first(f.dir, &f.debug), second(f.dir, &f.debug);
  first.open("Rapor0")->set("ArEn", "Arabic");
  ASSERT_TRUE(first.open("Rapor0")->flush());
  std::atomic<bool> done{false};
  std::atomic<int> failed{0}, partial{0}, reads{0};
  auto writer = [&](FileStorage& s) {
    auto st = s.open("Rapor0");
    for (int i = 0; i < 400; ++i) {
      st->set("ArEn", i % 2 ? "English" : "Arabic");
      failed += !st->flush();
    }
  };
  std::thread reader([&] {
    while (!done) {
      std::map<std::string, std::string> values;
      std::string why;
      if (!FileStorage::read(f.dir / "Rapor0.json", values, why) || !values.count("ArEn")) ++partial;
      ++reads;
    }
  });
  std::thread a(writer, std::ref(first)), b(writer, std::ref(second));
  a.join();
  b.join();
  done = true;
  reader.join();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(partial, 0) << "of " << reads << " reads";
  EXPECT_TRUE(f.debug.lines.empty()) << f.debug.lines.front();
  for (const auto& e : std::filesystem::directory_iterator(f.dir))
    EXPECT_EQ(e.path().filename(), "Rapor0.json") << "no temporary file is left";
}

// A store grown by other programs up to the reader's bound is written back within it: the
// next start reads the child's choice.
TEST(FileStore, AWriteBackNeverPassesTheReadersBound) {
  const std::size_t max = FileStorage::kMaxFileBytes;
  // `n` keys of other programs, each `len` bytes long with its value, in compact JSON.
  auto grown = [](int n, std::size_t len) {
    std::string s = "{";
    for (int i = 0; i < n; ++i) {
      char key[16];
      std::snprintf(key, sizeof key, "k%06d", i);
      s += std::string(i ? "," : "") + "\"" + key + "\":\"" + std::string(len, 'v') + "\"";
    }
    return s + "}";
  };
  struct Case {
    const char* what;
    std::string file;
    bool allKept;  // every value of the other programs fits
  } cases[] = {
      // Pretty-printed, its indentation and line breaks took it past the bound.
      {"65,000 keys in 845 KB", grown(65000, 1), true},
      {"a store a few bytes under the bound", [&] {
         std::string s = grown(1000, 1000);
         s.insert(s.size() - 1, ",\"pad\":\"" + std::string(max - s.size() - 12, 'p') + "\"");
         return s;
       }(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_LE(c.file.size(), max);
    StoreFixture f;
    writeFile(f.dir / "Rapor0.json", c.file);
    std::size_t before = 0;
    {
      FileStorage s(f.dir, &f.debug);
      auto st = s.open("Rapor0");
      before = st->data().size();
      st->set("ArEn", "English");
      EXPECT_TRUE(st->flush());
    }
    EXPECT_LE(std::filesystem::file_size(f.dir / "Rapor0.json"), max);
    f.debug.lines.clear();
    FileStorage again(f.dir, &f.debug);
    auto st = again.open("Rapor0");
    EXPECT_EQ(st->get("ArEn"), "English");
    EXPECT_TRUE(f.debug.lines.empty()) << f.debug.lines.front();
    EXPECT_EQ(st->data().size() == before + 1, c.allKept) << st->data().size() << " of " << before + 1;
  }
}

// Settings folders the file system refuses to look into: the store reads as defaults and its
// write-back reports that it was not written, whatever error the system gives.
TEST(FileStore, AFolderTheSystemRefusesGivesDefaultsAndAFailedWriteNeverAnAbort) {
  struct Case {
    const char* what;
    std::function<std::filesystem::path(const std::filesystem::path& base)> folder;
    bool unprivileged = false;  // root reads and writes whatever the permissions say
  } cases[] = {
      {"a loop of links",
       [](const auto& base) {
         std::filesystem::create_symlink(base / "loop", base / "loop");
         return base / "loop";
       }},
      {"a loop of links above it",
       [](const auto& base) {
         std::filesystem::create_symlink(base / "b", base / "a");
         std::filesystem::create_symlink(base / "a", base / "b");
         return base / "a" / "lawha";
       }},
      {"a path over 4,096 characters", [](const auto& base) { return base / std::string(5000, 'x'); }},
      {"a folder of another user",
       [](const auto& base) {
         std::filesystem::create_directory(base / "theirs");
         writeFile(base / "theirs" / "Rapor0.json", R"({"ArEn":"English"})");
         ::chmod((base / "theirs").c_str(), 0);
         return base / "theirs";
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.unprivileged && ::geteuid() == 0) continue;
    StoreFixture f;
    const auto folder = c.folder(f.dir);
    FileStorage s(folder, &f.debug);
    auto st = s.open("Rapor0");
    ASSERT_TRUE(st);
    EXPECT_FALSE(st->get("ArEn"));
    st->set("ArEn", "English");
    EXPECT_FALSE(st->flush());
    EXPECT_EQ(st->get("ArEn"), "English") << "the choice stays for the run";
    ASSERT_FALSE(f.debug.lines.empty());
    EXPECT_NE(f.debug.lines.back().find("was not written"), std::string::npos) << f.debug.lines.back();
    ::chmod((f.dir / "theirs").c_str(), 0700);
  }
}

// Without HOME and XDG_DATA_HOME no folder is guessed (the working folder is nobody's place
// for settings, and may be gone): defaults, one clear line, nothing written anywhere.
TEST(FileStore, WithoutHomeNoFolderIsGuessedAndNothingIsWritten) {
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  } saved[] = {{"HOME", {}}, {"XDG_DATA_HOME", {}}};
  for (auto& v : saved) {
    if (const char* x = std::getenv(v.name)) v.value = x;
    ::unsetenv(v.name);
  }
  const auto cwd = std::filesystem::current_path();
  StoreFixture f;
  const auto gone = f.dir / "gone";
  std::filesystem::create_directory(gone);
  ASSERT_EQ(::chdir(gone.c_str()), 0);
  std::filesystem::remove(gone);
  const auto dir = FileStorage::defaultDir();  // threw when the working folder was gone
  EXPECT_TRUE(dir.empty()) << dir;
  ASSERT_EQ(::chdir(f.dir.c_str()), 0);
  {
    FileStorage s(dir, &f.debug);
    auto st = s.open("Rapor0");
    s.open("Rapor1");
    ASSERT_TRUE(st);
    st->set("ArEn", "English");
    EXPECT_FALSE(st->flush());
  }
  ASSERT_EQ(::chdir(cwd.c_str()), 0);
  for (auto& v : saved)
    if (v.value) ::setenv(v.name, v.value->c_str(), 1);
  EXPECT_TRUE(std::filesystem::is_empty(f.dir)) << "nothing written in the working folder";
  ASSERT_EQ(f.debug.lines.size(), 2u);
  EXPECT_EQ(f.debug.lines[0], "settings are not kept: no settings folder (HOME and XDG_DATA_HOME are unset; give --settings-dir DIR)");
  EXPECT_NE(f.debug.lines[1].find("Rapor0 was not written: no settings folder"), std::string::npos) << f.debug.lines[1];
}

}  // namespace
}  // namespace lawha::test

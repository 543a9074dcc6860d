// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/driver.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "../support/app_fixture.h"
#include "../support/http_server.h"
#include "../support/pictures.h"

namespace lawha {
namespace {

// Tests the command-line driver at three levels: the option parser alone, the driver called
// in-process with string streams, and the built program started through a shell. In-process runs
// feed a script and compare the trace and replies that come out, either whole or by searching for
// lines. Both ways of running return the same record of status and text. The cases cover normal
// scripts, refused commands, odd input and stored values, downloads from a local server, bad
// options, and the match between the help text and the manual page.
struct Run {
  int status;
  std::string out, err;
};

// Every run keeps its stores in a fresh directory, so no run sees another's settings, and
// stays off the network unless it names a promotion host.
Run run(const std::string& script, std::vector<std::string> args = {"--headless", "--script", "-"}) {
  // The directory is removed only after the driver has returned, and the output is already held in
  // the string streams by then.
  auto dir = test::freshDir("driver");
  // Added options go in front, so a test's own last argument stays last. Appended ones would be
  // taken as the value of a dangling "--script" and hide the error that case looks for.
  args.insert(args.begin(), {"--settings-dir", dir.string()});
  if (std::find(args.begin(), args.end(), "--promo-host") == args.end()) args.insert(args.begin(), "--offline");
  std::istringstream in(script);
  std::ostringstream out, err;
  int status = driverMain(args, in, out, err);
  std::filesystem::remove_all(dir);
  return {status, out.str(), err.str()};
}

TEST(Driver, StartsIntoTheStartScreenAndPrints) {
  // The script also shows that text after a # on a command line is ignored: the tick still runs.
  auto r = run(
      "print scene\n"
      "tick   # the start-up screen plays on\n"
      "print scene\n"
      "print field outPro\n"
      "print field current_Scene\n"
      "print control sparkle\n"
      "print control nothing_here\n");
  EXPECT_EQ(r.status, 0);
  // The whole output is compared, so an extra, missing or moved line fails. Trace lines and print
  // replies share one stream in the order they occur: the first tick's entry into Scene 25/1
  // stands between the two scene replies.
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
            "control sparkle state=1 visible=1 x=380 y=60 sx=1 sy=1 alpha=1 w=40 h=40 tint=none\n"
            "control nothing_here absent\n");
}

TEST(Driver, OutsideTextCannotForgeATraceLine) {
  auto dir = test::freshDir("driver-forged");
  // The C++ literal leaves a JSON \n in the file, which the JSON reader turns into a real line
  // break inside the key. Printed raw, that key would put "enter Scene_Fake/9" on a line of its
  // own.
  test::writeFile(dir / "Rapor0.json", "{\"x\\nenter Scene_Fake/9\": \"Arabic\"}");
  // The numbers lesson's form button writes the store back, the odd key with it.
  std::istringstream in("tick\nbogus \x1b[2J\renter Scene_Fake/8\xff\nprint text nothing\xe2\x80\xa8" "enter Scene_Fake/7\n"
                        "tap a000\ntap bu1\ntap Englsh_Num\n");
  std::ostringstream out, err;
  // Calls the driver directly, because run() would start with an empty settings directory and the
  // prepared file would not be seen.
  EXPECT_EQ(driverMain({"--headless", "--offline", "--settings-dir", dir.string(), "--script", "-"}, in, out, err), 0);
  std::filesystem::remove_all(dir);
  std::istringstream lines(out.str());
  int forged = 0;
  for (std::string l; std::getline(lines, l);) {
    // Counts lines that begin with the fake entry. The same words in the middle of a line are
    // fine, since a reader of the trace goes by how a line starts.
    forged += l.rfind("enter Scene_Fake", 0) == 0;
    EXPECT_EQ(l.find('\r'), std::string::npos) << l;
  }
  EXPECT_EQ(forged, 0) << out.str();
  EXPECT_NE(out.str().find("violation settings file Rapor0.json holds the key x\\nenter Scene_Fake/9\n"), std::string::npos);
  // Escape, carriage return and the stray byte FF come out as \x1B, \r and \xFF, so the refused
  // command stays on one line.
  EXPECT_NE(out.str().find("! unknown command: bogus \\x1B[2J\\renter Scene_Fake/8\\xFF\n"), std::string::npos);
  EXPECT_NE(out.str().find("! unknown command: print text nothing\\u2028enter Scene_Fake/7\n"), std::string::npos);
}

// A user's own odd values, which the app reads as its defaults, are not the app's doing; what
// the app writes over them is judged.
TEST(Driver, TheSettingsInvariantJudgesOnlyWhatTheAppWrites) {
  struct Case {
    const char* what;
    const char* script;
    const char* written;  // a store write the run must make; none when empty
  } cases[] = {
      {"read only", "tick\ntap a000\ntap bu1\ntick\nkey back\n", ""},
      {"the app writes over both", "tick\ntap a000\ntap bu1\ntap Englsh_Num\ntap style_Plant\n",
       "store write Rapor1 style=Plant\n"},
  };
  for (const auto& c : cases) {
    // Names the case in every failure message, which a loop with a shared body would not show
    // otherwise.
    SCOPED_TRACE(c.what);
    auto dir = test::freshDir("driver-odd");
    // Both files must exist before the driver starts, so that the odd values are already there
    // when the app reads its stores.
    test::writeFile(dir / "Rapor0.json", R"({"ArEn": "arabic"})");
    test::writeFile(dir / "Rapor1.json", R"({"style": "Robot"})");
    std::istringstream in(c.script);
    std::ostringstream out, err;
    EXPECT_EQ(driverMain({"--headless", "--offline", "--settings-dir", dir.string(), "--script", "-"}, in, out, err), 0);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(out.str().find("violation"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(c.written), std::string::npos) << out.str();
  }
}

TEST(Driver, CommandsThatCannotBeDoneSayWhyAndTheScriptGoesOn) {
  // Each line but the last three queries must be refused or reported absent without ending the
  // run. The closing print still finds Scene_Start/1, so none of the failed tap, tick or goto
  // commands moved the app.
  auto r = run(
      "jump\n"
      "tap nothing_here\n"
      "sound end\n"
      "tick x\n"
      "print field no_such_field\n"
      "key sideways\n"
      "pointer sideways 1 2\n"
      "goto Scene_1 x\n"
      "goto Scene_1 0\n"
      "goto Nowhere 1\n"
      "goto Scene 25 10\n"
      "print alpha nothing_here 1 2\n"
      "print alpha sparkle 1 y\n"
      "tap child G001002 1\n"
      "down child G001002 0\n"
      "print count G001002\n"
      "print scene\n");
  EXPECT_EQ(r.status, 0);
  // A malformed command is echoed as "bad command", while a well-formed one that cannot be met
  // names what is lacking. "goto Scene_1 0" is malformed because screens count from 1. "goto Scene
  // 25 10" is read as screen 10 of "Scene 25", a name with a space in it, and so gives "no
  // screen".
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
            "! bad command: pointer sideways 1 2\n"
            "! bad command: goto Scene_1 x\n"
            "! bad command: goto Scene_1 0\n"
            "! no screen Nowhere/1\n"
            "! no screen Scene 25/10\n"
            "alpha nothing_here 1 2 absent\n"
            "! bad command: print alpha sparkle 1 y\n"
            "! no child G001002 1\n"
            "! bad command: down child G001002 0\n"
            "count G001002=0\n"
            "scene Scene_Start/1\n");
}

// Numbers past what a count or an index can be, and lines no command is as long as: each is
// one "!" line, and the script goes on.
TEST(Driver, OutOfRangeNumbersAndOverlongLinesAreRefused) {
  // 8 << 20 is 8388608 dots, far above the limit of 4096 bytes a line.
  const std::string dotted(8u << 20, '.');
  struct Case {
    // The numbers are chosen to overflow: 1e308 is a valid double but fits no integer type, and
    // 18446744073709551616 is 2 to the 64th, one more than the largest unsigned 64-bit value.
    std::string line;
    std::string says;
  } cases[] = {
      {"tap child G001002 1e308", "! bad command: tap child G001002 1e308"},
      {"down child G001002 18446744073709551616", "! bad command: down child G001002 18446744073709551616"},
      {"tick 1e308", "! bad command: tick 1e308"},
      {"goto Scene_1 1e308", "! bad command: goto Scene_1 1e308"},
      {"tap a000" + dotted, "! line too long: more than 4096 bytes"},
      {"print text " + std::string(5000, 'x'), "! line too long: more than 4096 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    auto r = run(c.line + "\nprint scene\n");
    EXPECT_EQ(r.status, 0);
    // The leading line break makes the refusal start its own line, and the scene reply must follow
    // at once, so exactly one line answers the bad command. The output is cut to 2000 characters
    // to keep a failure readable.
    EXPECT_NE(r.out.find("\n" + c.says + "\nscene Scene_Start/1\n"), std::string::npos) << r.out.substr(0, 2000);
  }
}

TEST(Driver, TheStartScreenSparkleIsGoneAfterItsLastState) {
  // Entered on the first tick at state 1, it reaches state 40 on the fortieth tick after.
  auto r = run("tick\ntick 38\nprint control sparkle\ntick\nprint control sparkle\n");
  // One tick enters the screen and 38 more take the state from 1 to 39, where the sparkle is still
  // visible. The next tick would make it 40, and the control is gone.
  EXPECT_NE(r.out.find("control sparkle state=39 visible=1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("control sparkle absent"), std::string::npos) << r.out;
}

TEST(Driver, WaitsForTheDownloadsAndPrintsTheirText) {
  test::TestHttpServer server;
  for (int n = 1; n <= 3; ++n) {
    // With a one-digit n this body is 48 bytes long, the size expected in the "download done"
    // line. The text field shows it without tags and with <br> turned into a line break, which
    // print writes as \n.
    server.route("/drive/" + std::to_string(n) + ".txt", {test::Reply::body("<p>line <b>one</b><br>https://apps.example/" + std::to_string(n) + "</p>")});
    server.route("/drive/" + std::to_string(n) + ".jpg", {test::Reply::body(test::pngBytes(4, 4))});
  }
  // Comes after the loop because the loop also sets a reply for 2.jpg; the expected download error
  // depends on this one being served.
  server.route("/drive/2.jpg", {test::Reply::status_(404)});
  // Naming a promotion host keeps run() from adding --offline. The wait command lets the downloads
  // finish before their text is printed.
  auto r = run("tick 2\nwait\nprint text ExitClipe.textA1\nprint control ExitClipe.infoBox\nprint text exit_btn\n",
               {"--headless", "--promo-host", server.url(), "--random", "0.1", "--script", "-"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::string host = server.url();
  // Each line is searched for on its own, so the test does not depend on the order in which the
  // downloads finish.
  for (const std::string& line : std::vector<std::string>{"download start " + host + "/drive/1.txt", "download done " + host + "/drive/1.txt 48",
        "download done " + host + "/drive/1.jpg " + std::to_string(test::pngBytes(4, 4).size()),
        "download error " + host + "/drive/2.jpg", "text ExitClipe.textA1=line one\\nhttps://apps.example/1",
        "control ExitClipe.infoBox state=1 visible=0 x=20 y=240 sx=1 sy=1 alpha=1 w=460 h=30 tint=none", "! no text field exit_btn"})
    EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << line << "\n" << r.out;
  EXPECT_EQ(r.out.find("download cancel"), std::string::npos) << r.out;
}

TEST(Driver, BadOptionsAndUnreadableScriptsExitWith2) {
  struct {
    std::vector<std::string> args;
    const char* says;
    bool hint;  // a command line that cannot be run points to --help; a missing file does not
  } rows[] = {
      {{"--headless", "--bogus"}, "lawha: unknown option --bogus\n", true},
      {{"--headless", "-x"}, "unknown option -x", true},
      {{"--headless", "--bogus=1"}, "unknown option --bogus=1", true},
      {{"--headless", "--script"}, "--script needs a value", true},
      {{"--headless", "--offline=yes", "--script", "-"}, "--offline takes no value", true},
      {{"--headless", "--script", "/nonexistent/x.lawha"}, "cannot read script", false},
      {{"--headless", "--seed", "12x", "--script", "-"}, "--seed needs a whole number", true},
      {{"--headless", "--seed=", "--script", "-"}, "--seed needs a whole number", true},
      {{"--headless", "--random", "0.5,1.5", "--script", "-"}, "fractions in [0,1)", true},
      {{"--headless", "--monkey", "0"}, "--monkey needs a count of events above 0", true},
      {{"--headless", "--monkey", "5", "--script", "-"}, "--monkey and --script do not go together", true},
      {{"--headless"}, "--headless needs --script FILE", true},
      {{"--script", "-"}, "the scripted driver runs with --headless", true},
      {{"--headless", "--promo-host", "file:///tmp", "--script", "-"}, "--promo-host needs an http or https address", true},
      {{"--headless", "--ads", "sometimes", "--script", "-"}, "--ads takes ok, off, no-admob, no-fullscreen, fail or throw", true},
  };
  for (const auto& row : rows) {
    // The script is empty, since these runs must end on their arguments. The rows with "--script
    // -" show that a bad option counts even when the script itself could be read.
    auto r = run("", row.args);
    EXPECT_EQ(r.status, 2) << row.says;
    EXPECT_NE(r.err.find(row.says), std::string::npos) << r.err;
    const std::string hint = "\nTry 'lawha --help' for more information.\n";
    // Compared with row.hint and not just tested, so the hint must be missing where the row says
    // false.
    EXPECT_EQ(r.err.size() >= hint.size() && r.err.ends_with(hint), row.hint) << r.err;
  }
}

TEST(CommandLine, OptionsTakeTheirValueAfterThemOrAfterAnEqualsSign) {
  struct {
    std::vector<std::string> args;
    // Looks at the parsed options; a row can also check what must not have changed, as the one
    // that gives "--offline" as a directory name does.
    std::function<bool(const DriverOptions&)> holds;
    const char* what;
  } rows[] = {
      {{"--seed", "7"}, [](const DriverOptions& o) { return o.seed == 7; }, "--seed 7"},
      {{"--seed=7"}, [](const DriverOptions& o) { return o.seed == 7; }, "--seed=7"},
      {{"--script=-"}, [](const DriverOptions& o) { return o.script == "-"; }, "--script=-"},
      // Only the first = ends the name: the rest is the value.
      {{"--promo-host=http://h.example/?a=b"}, [](const DriverOptions& o) { return o.promoHost == "http://h.example/?a=b"; }, "a value with ="},
      {{"--settings-dir", "--offline"}, [](const DriverOptions& o) { return o.settingsDir == "--offline" && !o.offline; }, "a value like an option"},
      {{"--verbose", "--fullscreen"}, [](const DriverOptions& o) { return o.verbose && o.fullscreen; }, "window flags"},
      {{"-h"}, [](const DriverOptions& o) { return o.help; }, "-h"},
      {{"-V"}, [](const DriverOptions& o) { return o.version; }, "-V"},
      // Answered where met, as GNU programs do: what follows is not read.
      {{"--help", "--bogus"}, [](const DriverOptions& o) { return o.help; }, "--help before a bad option"},
      {{"--version", "--seed", "x"}, [](const DriverOptions& o) { return o.version && o.seed == 1; }, "--version before a bad value"},
  };
  for (const auto& row : rows) {
    // Fresh options for each row, so untouched members keep their defaults. The --version row
    // relies on this: seed is still 1, which shows that the bad value after it was not read.
    DriverOptions opts;
    std::ostringstream err;
    EXPECT_TRUE(parseDriverOptions(row.args, opts, err)) << row.what << ": " << err.str();
    EXPECT_TRUE(row.holds(opts)) << row.what;
  }
}

// The program itself, as a shell runs it: its exit status and standard output.
Run runProgram(const std::string& args) {
  // The shell splits args at spaces and sends standard error to /dev/null, so err is left empty in
  // the result.
  std::string cmd = std::string(LAWHA_BINARY) + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  // -1 cannot be an exit status, so a program that did not start fails any comparison with 0 or 2.
  if (!p) return {-1, "", ""};
  std::string out;
  char buf[512];
  // Reads until fread returns 0 and appends exactly n bytes, since buf has no terminating zero.
  // The pipe is drained before pclose, so the program can finish writing before it is waited for.
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = pclose(p);
  // pclose returns a wait status and not the exit code, so it has to be unpacked. A program ended
  // by a signal has no exit code and gives -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, ""};
}

TEST(CommandLine, HelpAndVersionPrintAndExit0WithoutOpeningAWindow) {
  const std::vector<std::string> help = {"--headless", "--script", "--monkey", "--screenshot", "--fullscreen", "--assets",
                                         "--settings-dir", "--ads", "--verbose", "LAWHA_DEBUG", "F11", "Escape", "--option=VALUE"};
  // The version macro is joined to its neighbours as adjacent literals, so it must expand to a
  // string literal. The line break after it makes sure that nothing follows the number.
  const std::vector<std::string> version = {"lawha " LAWHA_VERSION "\n", "Copyright (C) ", "GNU GPL version 3 or later"};
  struct {
    const char* args;
    std::vector<std::string> says;
  } rows[] = {
      {"--help", help},
      {"-h", help},
      {"--headless --help", {"--headless", "--fullscreen"}},
      {"--version", version},
      {"-V", version},
  };
  for (const auto& row : rows) {
    auto r = runProgram(row.args);
    EXPECT_EQ(r.status, 0) << row.args;
    for (const auto& word : row.says) EXPECT_NE(r.out.find(word), std::string::npos) << row.args << " lacks " << word;
  }
}

TEST(CommandLine, ABadOptionOfTheWindowExitsWith2WithoutOpeningIt) {
  for (const char* args : {"--bogus", "--script x", "--fullscreen=1"}) {
    auto r = runProgram(args);
    EXPECT_EQ(r.status, 2) << args;
    // The error text belongs on standard error, which runProgram drops, so standard output must
    // stay empty.
    EXPECT_EQ(r.out, "") << args;
  }
}

// The manual page is written by hand: every option --help lists has its entry there.
TEST(CommandLine, TheManualPageDescribesEveryOption) {
  std::ostringstream help;
  printOptions(help);
  std::ifstream page(LAWHA_SOURCE_DIR "/dist/lawha.1.in");
  // Without the page the set of entries would be empty and every option would be reported, so the
  // test stops here.
  ASSERT_TRUE(page);
  // The words of the lines that set an option's entry: .B, .BI, .BR.
  std::set<std::string> entries;
  for (std::string line; std::getline(page, line);) {
    if (line.rfind(".B", 0) != 0) continue;
    std::istringstream words(line);
    // The macro name goes into the set as well, which does no harm: the words looked up later
    // begin with an escaped hyphen, not with a dot.
    for (std::string word; words >> word;) entries.insert(word);
  }
  std::istringstream lines(help.str());
  int options = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    for (std::string word; words >> word;) {
      // Skips ordinary words, the placeholder --option and anything written with an equals sign,
      // so only real option names are looked up.
      if (word.rfind("--", 0) != 0 || word == "--option" || word.find('=') != std::string::npos) continue;
      // Drops the comma of a list: "--help," becomes "--help" before the lookup.
      if (word.back() == ',') word.pop_back();
      // roff writes an option's hyphens as \-.
      std::string roff;
      // "--settings-dir" becomes "\-\-settings\-dir", the spelling the page uses.
      for (char c : word) roff += c == '-' ? std::string("\\-") : std::string(1, c);
      EXPECT_TRUE(entries.count(roff)) << word << " has no entry in the manual page";
      ++options;
    }
  }
  // Guards against a pass on nothing: if the help text changed form and no option was recognised,
  // the loop above would check nothing and still succeed.
  EXPECT_GT(options, 10);
}

}  // namespace
}  // namespace lawha

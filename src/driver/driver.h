// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless scripted driver: runs the app on headless services, feeds it a script of
// events and prints a trace, one event a line. Its grammar and trace are a stable interface.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lawha {

class App;
class Trace;
struct HeadlessServices;

struct DriverOptions {
  bool headless = false;
  std::string script;  // a path, or "-" for standard input
  unsigned long long seed = 1;
  std::vector<double> fractions;
  std::string settingsDir;
  long long monkey = 0;  // when above 0: that many random events instead of a script
  // For tests: runs on the app once it is built, before it starts (to plant a fault).
  std::function<void(App&)> beforeStart;
  bool offline = false;   // every download fails at once
  std::string promoHost;  // empty: the build setting
  std::string ads = "ok";  // the simulated advertising package's behaviour
  std::string screenshot;  // headless: a PNG of the stage once the script has run
  int screenshotWidth = 800, screenshotHeight = 480;  // its size in pixels: the stage scaled
  std::string assets;      // a folder of sound files named after their classes
  bool fullscreen = false;  // window
  bool reportFirstFrame = false;  // window: print when the first frame is on the screen
  bool verbose = false;  // window: the app's debug lines go to standard error
  bool help = false;     // print the options and exit
  bool version = false;  // print the version and exit
};

// The environment variable that, set to anything but empty or 0, makes the window verbose.
inline constexpr const char* kVerboseVariable = "LAWHA_DEBUG";

// The options of the window and of the headless driver, one a line, for --help.
void printOptions(std::ostream& out);

// The version, its copyright and its licence, for --version.
void printVersion(std::ostream& out);

// Parses the command line, options as --name VALUE or --name=VALUE; on a bad option writes
// why to `err`, with the hint to --help, and returns false. Reading stops at --help or
// --version, as a GNU program answers them where it meets them.
bool parseDriverOptions(const std::vector<std::string>& args, DriverOptions& opts, std::ostream& err);

// A command line that cannot be run: writes "lawha: WHAT" and the hint to --help, returns 2.
int usageError(std::ostream& err, std::string_view what);

// Parses the command line and answers --help and --version on `out`. Returns the exit status
// when that ends the program (0 for those, 2 for a bad command line), or nothing when OPTS
// are to be run.
std::optional<int> readCommandLine(const std::vector<std::string>& args, DriverOptions& opts, std::ostream& out,
                                   std::ostream& err);

// One run of the app on headless services, fed one command of the grammar at a time. After
// each command it delivers what the command queued and checks the app's invariants; a broken
// one is traced once as "violation TEXT".
class DriverSession {
 public:
  virtual ~DriverSession() = default;
  virtual App& app() = 0;
  virtual HeadlessServices& services() = 0;
  virtual std::vector<std::string> validate() const = 0;
  virtual void start() = 0;
  virtual void command(const std::string& line) = 0;
  virtual bool ended() const = 0;  // the app has exited
  // The first invariant this run broke, or nothing.
  virtual const std::optional<std::string>& violation() const = 0;
};

std::unique_ptr<DriverSession> makeSession(const DriverOptions& opts, Trace& trace);

// Runs the script. Returns the exit status: 0 when the script ran, 2 when it could not be
// read (or the screenshot not written), 3 when the content and the code disagree.
int runDriver(const DriverOptions& opts, std::istream& script, std::ostream& out, std::ostream& err);

// Runs OPTS headless: the script from its file or standard input, or the monkey.
int runHeadless(const DriverOptions& opts, std::istream& in, std::ostream& out, std::ostream& err);

// The whole command line of the headless driver: readCommandLine, then runHeadless.
int driverMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace lawha

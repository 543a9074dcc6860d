#pragma once
// The headless scripted driver: runs the app on headless services, feeds it a script of
// events and prints a trace, one event a line. Its grammar and trace are a stable interface.

#include <iosfwd>
#include <string>
#include <vector>

namespace lawha {

struct DriverOptions {
  bool headless = false;
  std::string script;  // a path, or "-" for standard input
  unsigned long long seed = 1;
  std::vector<double> fractions;
  std::string settingsDir;
  std::string screenshot;  // headless: a PNG of the stage once the script has run
  std::string assets;      // window: a folder of sound files named after their classes
  bool fullscreen = false;  // window
};

// Parses the command line; on a bad option writes why to `err` and returns false.
bool parseDriverOptions(const std::vector<std::string>& args, DriverOptions& opts, std::ostream& err);

// Runs the script. Returns the exit status: 0 when the script ran, 2 when it could not be
// read (or the screenshot not written), 3 when the content and the code disagree.
int runDriver(const DriverOptions& opts, std::istream& script, std::ostream& out, std::ostream& err);

// The whole command line: options, then the script from its file or standard input.
int driverMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace lawha

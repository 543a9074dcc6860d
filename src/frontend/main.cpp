// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "frontend/frontend.h"

// Reads the command line, then runs the app headless or in a window and returns that run's status.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  lawha::DriverOptions opts;
  // A value means the run ends here with that status; otherwise opts is filled in.
  if (auto done = lawha::readCommandLine(args, opts, std::cout, std::cerr)) return *done;
  if (opts.headless) return lawha::runHeadless(opts, std::cin, std::cout, std::cerr);
  if (!opts.script.empty() || !opts.screenshot.empty())
    return lawha::usageError(std::cerr, "--script and --screenshot run with --headless");
  return lawha::frontend::runWindow(opts, std::cerr);
}

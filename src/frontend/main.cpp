/*
 * Picks help, version, a headless driver run or the window from the arguments and returns its exit
 * status.
 */
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "frontend/frontend.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto has = [&](const char* option) { return std::find(args.begin(), args.end(), option) != args.end(); };
  // Looked for before any parsing, so it works even beside a bad option.
  if (has("--help")) {
    lawha::printOptions(std::cout);
    return 0;
  }
  if (has("--version")) {
    std::cout << "lawha " LAWHA_VERSION "\n";
    return 0;
  }
  // Must precede the check below, which refuses --script and --screenshot for the window.
  if (has("--headless")) return lawha::driverMain(args, std::cin, std::cout, std::cerr);
  lawha::DriverOptions opts;
  if (!lawha::parseDriverOptions(args, opts, std::cerr)) return 2;
  if (!opts.script.empty() || !opts.screenshot.empty()) {
    std::cerr << "lawha: --script and --screenshot run with --headless\n";
    return 2;
  }
  return lawha::frontend::runWindow(opts, std::cerr);
}

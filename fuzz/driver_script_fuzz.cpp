// SPDX-License-Identifier: GPL-3.0-or-later
// A driver script of any bytes, given line by line to a fresh app that stays off the network.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "driver/driver.h"
#include "platform/trace.h"

namespace {

// The driver allows long runs of ticks on purpose; here they would only make each input slow.
bool tooLong(const std::string& line) {
  std::istringstream is(line);
  std::string cmd, count;
  if (!(is >> cmd >> count) || cmd != "tick") return false;
  return !(std::strtod(count.c_str(), nullptr) <= 300);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("lawha-fuzz-driver-" + std::to_string(::getpid()));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  lawha::DriverOptions opts;
  opts.headless = true;
  opts.offline = true;
  opts.settingsDir = dir.string();
  lawha::NullTrace trace;
  auto session = lawha::makeSession(opts, trace);
  session->start();
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  int lines = 0;
  for (std::string line; !session->ended() && lines < 200 && std::getline(script, line); ++lines)
    if (!tooLong(line)) session->command(line);
  // A script of any bytes never breaks the app's invariants.
  if (session->violation()) std::abort();
  return 0;
}

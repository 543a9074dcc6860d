// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/data_dir.h"

#include <system_error>

namespace lawha {

// Finds the data folder from the executable's own path, read through /proc/self/exe: for
// /opt/a/bin/app it tries /opt/a/share/lawha before /opt/a/bin/share/lawha.
std::filesystem::path dataDirBeside(const std::filesystem::path& exe) {
  const auto dir = exe.parent_path();
  for (const auto& candidate : {dir.parent_path() / "share" / "lawha", dir / "share" / "lawha"}) {
    // With an error code given, a candidate that can't be examined counts as no folder instead of
    // throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(candidate, ec)) return candidate.lexically_normal();
  }
  return {};
}

const std::filesystem::path& dataDir() {
  static const std::filesystem::path dir = [] {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : dataDirBeside(exe);
  }();
  return dir;
}

}  // namespace lawha

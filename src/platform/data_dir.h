// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the app's built data (spoken words and such) lies: beside its executable, so any
// install prefix works and a build tree runs as it is.

#include <filesystem>

namespace lawha {

// The data folder for an executable at `exe`: `<exe dir>/../share/lawha` when installed,
// `<exe dir>/share/lawha` in the build tree; empty when neither is a folder.
std::filesystem::path dataDirBeside(const std::filesystem::path& exe);

// The data folder of the running program, looked up once.
const std::filesystem::path& dataDir();

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file compiled into the program: the build writes its bytes into a source
// (cmake/embed_files.cmake), so the installed program reads nothing for it.

#include <span>
#include <string_view>

namespace lawha {

struct EmbeddedFile {
  std::string_view name;   // its file name, without folders
  std::string_view bytes;  // exactly as the file holds them
};

}  // namespace lawha

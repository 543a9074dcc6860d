// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shared library opened the first time one of its functions is wanted, so that loading it
// (and everything it links) costs nothing at start-up: the downloads' and the HTML parser's
// libraries bring dozens more with them, none needed before the first frame.

#include <mutex>

namespace lawha {

class LazyLibrary {
 public:
  explicit LazyLibrary(const char* soname) : soname_(soname) {}
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;

  // The address of NAME in the library; null when the library or the name is missing.
  void* symbol(const char* name);

 private:
  const char* soname_;
  std::once_flag once_;
  void* handle_ = nullptr;
};

}  // namespace lawha

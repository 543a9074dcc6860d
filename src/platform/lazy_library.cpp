// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/lazy_library.h"

#include <dlfcn.h>

namespace lawha {

// Opens the library on the first lookup; a failed open is remembered, so later lookups give null
// without retrying.
void* LazyLibrary::symbol(const char* name) {
  std::call_once(once_, [this] { handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL); });
  return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace lawha

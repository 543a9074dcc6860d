// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file of any bytes, read by the store's reader.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/file_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("lawha-fuzz-settings-" + std::to_string(::getpid()) + ".json");
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::map<std::string, std::string> values;
  std::string why;
  bool ok = lawha::FileStorage::read(file, values, why);
  if (!ok && (why.empty() || !values.empty())) std::abort();  // a refusal says why and hands back nothing
  if (size > lawha::FileStorage::kMaxFileBytes && ok) std::abort();
  return 0;
}

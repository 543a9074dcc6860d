// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Settings stores on disk: each named store is one small JSON object of text values in the
// settings directory, as compact JSON no larger than the reader takes. Write-back goes to a
// temporary file of its own that is flushed and renamed over the old one, so a crash
// mid-write leaves the previous values and a second instance never sees a partial file. A corrupt file reads as an
// empty store, is reported once, and is kept aside under another name before it is replaced.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/services.h"
#include "platform/store.h"

namespace lawha {

class FileStorage : public Storage {
 public:
  FileStorage(std::filesystem::path dir, DebugOutput* debug);
  StoreHandle open(const std::string& name) override;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path fileOf(const std::string& name) const { return dir_ / (name + ".json"); }

  // Told of every value a write-back stores (the driver traces them).
  std::function<void(const std::string& store, const std::string& key, const std::string& value)> onWrite;
  // For tests: runs after the temporary file is written and before the rename; a throw
  // there stands for a crash at the worst moment.
  std::function<void()> beforeRename;

  // The user's data directory for the app ($XDG_DATA_HOME/lawha, else ~/.local/share/lawha),
  // or an empty path when neither is set. With an empty directory the stores take their
  // defaults, say once that nothing is kept, and are never written.
  static std::filesystem::path defaultDir();

  // A store is a few short texts; a larger file is no store of ours, and is never read whole.
  static constexpr std::size_t kMaxFileBytes = 1u << 20;

  // Reads a store file: true and the values when it is a JSON object of texts (or absent).
  // Anything but a regular file of at most kMaxFileBytes is unreadable.
  static bool read(const std::filesystem::path& file, std::map<std::string, std::string>& out, std::string& why);

 private:
  class Store;
  std::filesystem::path dir_;
  DebugOutput* debug_;
  std::map<std::string, StoreHandle> open_;
};

}  // namespace lawha

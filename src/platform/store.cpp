// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/store.h"

namespace lawha {

// Looks a value up in memory only, keeping an absent key (nullopt) distinct from a stored empty
// value.
std::optional<std::string> SettingsStore::get(const std::string& key) const {
  auto it = data_.find(key);
  if (it == data_.end()) return std::nullopt;
  return it->second;
}

}  // namespace lawha

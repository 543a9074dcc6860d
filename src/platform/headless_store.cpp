// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless_store.h"

namespace lawha {

// Keeps settings in two layers: each open store works on its own values, and flush() copies them
// into the owner's `written` map. A store reads that map only when it is built, and open() builds
// one per name, so later changes to the map do not reach a store already open.
class MemoryStorage::Store : public SettingsStore {
 public:
  Store(std::string name, MemoryStorage& owner) : SettingsStore(std::move(name)), owner_(owner) {
    auto it = owner_.written.find(this->name());
    if (it != owner_.written.end()) data_ = it->second;
  }
  bool flush() override {
    for (const auto& [k, v] : data_) owner_.trace_.line("store write " + name() + " " + k + "=" + v);
    owner_.written[name()] = data_;
    return true;
  }

 private:
  MemoryStorage& owner_;
};

StoreHandle MemoryStorage::open(const std::string& name) {
  auto& h = open_[name];
  if (!h) h = std::make_shared<Store>(name, *this);
  return h;
}


}  // namespace lawha

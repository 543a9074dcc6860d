#include "platform/headless_store.h"

namespace lawha {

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

void MemoryStorage::preload(const std::string& store, const std::string& key, const std::string& value) {
  written[store][key] = value;
  if (auto it = open_.find(store); it != open_.end()) it->second->set(key, value);
}

}  // namespace lawha

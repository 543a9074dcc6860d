// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Local key-value storage in named stores, with an explicit write-back.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace lawha {

class SettingsStore {
 public:
  explicit SettingsStore(std::string name) : name_(std::move(name)) {}
  virtual ~SettingsStore() = default;
  const std::string& name() const { return name_; }

  // Values live in memory until flush writes them back.
  std::optional<std::string> get(const std::string& key) const;
  void set(const std::string& key, std::string value) {
    own_.insert(key);
    data_[key] = std::move(value);
  }
  const std::map<std::string, std::string>& data() const { return data_; }

  // Writes every value back; false when it could not be written.
  virtual bool flush() = 0;

 protected:
  std::map<std::string, std::string> data_;
  std::set<std::string> own_;  // the keys set in this run: the app's own, never dropped

 private:
  std::string name_;
};

using StoreHandle = std::shared_ptr<SettingsStore>;

class Storage {
 public:
  virtual ~Storage() = default;
  // Opening one name twice in a run gives the same store; null when no store can be opened.
  virtual StoreHandle open(const std::string& name) = 0;
};

// Where no storage is given: no store opens, as on a device whose storage is unreadable.
class NullStorage : public Storage {
 public:
  StoreHandle open(const std::string&) override { return nullptr; }
};

}  // namespace lawha

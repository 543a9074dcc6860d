// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stores kept in memory for one run; a write-back is traced and kept as the "disk" copy.

#include <map>

#include "platform/store.h"
#include "platform/trace.h"

namespace lawha {

class MemoryStorage : public Storage {
 public:
  explicit MemoryStorage(Trace& trace) : trace_(trace) {}
  StoreHandle open(const std::string& name) override;
  // What the last write-back left, as a fresh run would read it.
  std::map<std::string, std::map<std::string, std::string>> written;

 private:
  class Store;
  Trace& trace_;
  std::map<std::string, StoreHandle> open_;
};

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The debug output: one line per write, for developers, never shown to the child.

#include <string_view>

namespace lawha {

class DebugOutput {
 public:
  virtual ~DebugOutput() = default;
  virtual void write(std::string_view text) = 0;
};

// Where no debug output is given: lines go nowhere.
class NullDebugOutput : public DebugOutput {
 public:
  void write(std::string_view) override {}
};

}  // namespace lawha

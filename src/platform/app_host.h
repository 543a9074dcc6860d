// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The host of the app: the "quit" command ends it.

#include <string>

namespace lawha {

class AppHost {
 public:
  virtual ~AppHost() = default;
  virtual void command(const std::string& cmd) = 0;
  virtual void exit() = 0;
  virtual bool exited() const = 0;
};

// Where no host is given: commands are ignored, but an exit is remembered.
class NullAppHost : public AppHost {
 public:
  void command(const std::string&) override {}
  void exit() override { exited_ = true; }
  bool exited() const override { return exited_; }

 private:
  bool exited_ = false;
};

}  // namespace lawha

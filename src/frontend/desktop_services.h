// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's services other than sound: the system browser, debug text on stderr, and a
// host whose exit ends the frame loop.

#include <string>
#include <string_view>

#include "platform/services.h"

namespace lawha::frontend {

// Only web addresses go to the browser; anything else (a file, a script) is refused.
bool isWebUrl(std::string_view url);

class SystemBrowser : public Browser {
 public:
  void open(const std::string& url, const std::string& window) override;
};

class StderrDebug : public DebugOutput {
 public:
  void write(std::string_view text) override;
};

class WindowHost : public AppHost {
 public:
  void command(const std::string& cmd) override;
  void exit() override { exited_ = true; }
  bool exited() const override { return exited_; }

 private:
  bool exited_ = false;
};

}  // namespace lawha::frontend

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system browser: opens a web address in a new window of the browser.

#include <string>

namespace lawha {

class Browser {
 public:
  virtual ~Browser() = default;
  virtual void open(const std::string& url, const std::string& window) = 0;
};

// Where no browser is given: nothing opens.
class NullBrowser : public Browser {
 public:
  void open(const std::string&, const std::string&) override {}
};

}  // namespace lawha

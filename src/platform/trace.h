#pragma once
// Where the headless services report what they do, one event a line.

#include <string>
#include <string_view>

namespace lawha {

class Trace {
 public:
  virtual ~Trace() = default;
  virtual void line(std::string_view text) = 0;
};

class NullTrace : public Trace {
 public:
  void line(std::string_view) override {}
};

// Shortest decimal form of a number: 414, 0.5, 745456, -1.
std::string formatNumber(double value);

}  // namespace lawha

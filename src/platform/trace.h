// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the headless services report what they do, one event a line. Every line passes
// through line(), which escapes what could break it in two or forge another: control
// characters, the Unicode line and paragraph separators and invalid UTF-8.

#include <string>
#include <string_view>

namespace lawha {

class Trace {
 public:
  virtual ~Trace() = default;
  void line(std::string_view text) { emit(escapeTraceLine(text)); }

  // The text as one line of plain characters: "\n", "\r", "\t", "\x1B" for the other
  // control bytes, "\u0085" for the C1 controls, "\u2028" and "\u2029", and "\xFF" for each
  // byte that is not part of valid UTF-8. Everything else is kept as it is.
  static std::string escapeTraceLine(std::string_view text);

 protected:
  // Receives each line already escaped.
  virtual void emit(std::string_view line) = 0;
};

class NullTrace : public Trace {
 protected:
  void emit(std::string_view) override {}
};

// Shortest decimal form of a number: 414, 0.5, 745456, -1.
std::string formatNumber(double value);

}  // namespace lawha

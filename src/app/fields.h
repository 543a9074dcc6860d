#pragma once
// Field types of the root object and the registry that prints fields by name.

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lawha {

// A signed 32-bit integer field: a fraction stored into it is cut toward zero; values out of
// range wrap as 32-bit integers do, and a non-number stores 0.
class Int32 {
 public:
  Int32() = default;
  Int32(double d) : v_(convert(d)) {}  // NOLINT: fields are assigned from numbers freely
  Int32& operator=(double d) {
    v_ = convert(d);
    return *this;
  }
  operator std::int32_t() const { return v_; }  // NOLINT
  static std::int32_t convert(double d);

 private:
  std::int32_t v_ = 0;
};

// A text field: nothing until an operation sets it.
using Text = std::optional<std::string>;

class FieldRegistry {
 public:
  using Printer = std::function<std::string()>;
  void add(std::string name, Printer printer);
  // The field's value as the driver prints it, or nothing when there is no such field.
  std::optional<std::string> print(const std::string& name) const;

 private:
  std::vector<std::pair<std::string, Printer>> fields_;
};

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Field types of the root object and the registry that prints fields by name.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/sound.h"
#include "platform/store.h"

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

// Fields by name. A name is declared once: a second declaration keeps the first field and
// is a fault (two features would share, or one hide, the other's value).
class FieldRegistry {
 public:
  using Printer = std::function<std::string()>;
  void add(std::string name, Printer printer);
  // The field's value as the driver prints it, or nothing when there is no such field.
  std::optional<std::string> print(const std::string& name) const;
  // Who declares from now on (a module's name), for the faults.
  void setOwner(std::string owner) { owner_ = std::move(owner); }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  struct Entry {
    std::string name;
    Printer printer;
    std::string owner;
  };
  std::vector<Entry> fields_;
  std::string owner_ = "the root";
  std::vector<std::string> faults_;
};

// How the driver prints a field's value.
std::string printValue(bool v);
std::string printValue(double v);
std::string printValue(const Int32& v);
std::string printValue(const Text& v);
std::string printValue(const SoundHandle& v);
std::string printValue(const StoreHandle& v);
// A tint: the colour's six hex digits and the strength; "none" when no tint was ever set.
std::string printValue(const std::optional<Tint>& v);

// A field of the app, declared with its name and printable by that name from then on. A
// Field<T> is a T for class types and converts to T for numbers and flags.
template <class T, bool = std::is_class_v<T>>
class Field;

template <class T>
class Field<T, true> : public T {
 public:
  Field(FieldRegistry& registry, std::string name) {
    registry.add(std::move(name), [this] { return printValue(static_cast<const T&>(*this)); });
  }
  // For a value with no printValue of its own: it prints as `printer` says.
  Field(FieldRegistry& registry, std::string name, FieldRegistry::Printer printer) {
    registry.add(std::move(name), std::move(printer));
  }
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;
  using T::operator=;
  T& value() { return *this; }
  const T& value() const { return *this; }
};

template <class T>
class Field<T, false> {
 public:
  Field(FieldRegistry& registry, std::string name, T initial = T{}) : value_(initial) {
    registry.add(std::move(name), [this] { return printValue(value_); });
  }
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;
  Field& operator=(T v) {
    value_ = v;
    return *this;
  }
  operator T() const { return value_; }  // NOLINT: read as the value it holds

 private:
  T value_;
};

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/fields.h"

#include <cstdio>

#include "platform/trace.h"

namespace lawha {

std::string printValue(bool v) { return v ? "true" : "false"; }
std::string printValue(double v) { return formatNumber(v); }
std::string printValue(const Int32& v) { return std::to_string(static_cast<std::int32_t>(v)); }
std::string printValue(const Text& v) { return v ? *v : "none"; }
std::string printValue(const SoundHandle& v) { return v ? v->cls() : "none"; }
std::string printValue(const StoreHandle& v) { return v ? v->name() : "none"; }
std::string printValue(const std::optional<Tint>& v) {
  if (!v) return "none";
  // The mask leaves at most six hex digits, which fit here with the terminator.
  char hex[8];
  std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(v->color & 0xFFFFFFu));
  return std::string(hex) + "@" + formatNumber(v->strength);
}


std::int32_t Int32::convert(double d) {
  // NaN and the infinities must leave here, since fmod would give NaN for them and casting that to
  // an integer is undefined.
  if (!std::isfinite(d)) return 0;
  double t = std::trunc(d);
  double m = std::fmod(t, 4294967296.0);
  // fmod keeps the sign of its dividend, and casting a negative double to unsigned is undefined.
  // For -1.5, t is -1, m becomes 4294967295 and the result is -1.
  if (m < 0) m += 4294967296.0;
  auto u = static_cast<std::uint32_t>(m);
  return static_cast<std::int32_t>(u);
}

void FieldRegistry::add(std::string name, Printer printer) {
  for (const auto& f : fields_)
    if (f.name == name) {
      // The rejected field still holds its value, but its name goes on printing the first one.
      faults_.push_back("field " + name + (f.owner == owner_ ? " is declared twice by " + owner_
                                                             : " is declared by " + f.owner + " and by " + owner_));
      return;
    }
  fields_.push_back({std::move(name), std::move(printer), owner_});
}

std::optional<std::string> FieldRegistry::print(const std::string& name) const {
  for (const auto& f : fields_)
    if (f.name == name) return f.printer();
  return std::nullopt;
}

}  // namespace lawha

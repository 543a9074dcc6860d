// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether downloaded or drawn text may be opened in the browser.

#include <optional>
#include <string>
#include <string_view>

namespace lawha {

inline constexpr std::size_t kMaxWebAddress = 2048;

// The trimmed text when it is an absolute http or https address with a host, at most
// kMaxWebAddress characters, without blanks or control characters; otherwise nothing.
std::optional<std::string> webAddress(std::string_view text);

}  // namespace lawha

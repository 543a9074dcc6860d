// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tables the app numbers from 1 (items, stars, pens, screens), read by those numbers.

#include <cstddef>
#include <utility>

namespace lawha::content {

// Entry K (1 for the first) of TABLE.
template <class Table>
constexpr decltype(auto) nth(Table&& table, int k) {
  return std::forward<Table>(table)[static_cast<std::size_t>(k - 1)];
}

}  // namespace lawha::content

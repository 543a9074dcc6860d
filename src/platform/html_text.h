// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Simple HTML for text fields: text with bold, italic, underline, colour, size and line
// breaks. Nothing the markup names (pictures, scripts, style sheets) is ever loaded; their
// content is dropped.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lawha {

struct TextRun {
  std::string text;  // UTF-8; "\n" is a line break
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<std::uint32_t> color;  // 0xRRGGBB; the field's own colour when unset
  std::optional<double> size;          // points; the field's own size when unset
  bool operator==(const TextRun&) const = default;
};

// What laying a text out costs goes with its runs and its sizes (a font for each): a text
// carries at most this many runs, the rest of its text in the last run's form, and sizes up
// to this many points (a larger one is the field's own).
inline constexpr std::size_t kMaxTextRuns = 64;
inline constexpr double kMaxTextSize = 96;

// Parses the markup leniently (any bytes give some runs, never a failure).
std::vector<TextRun> parseSimpleHtml(std::string_view html);

// The runs' text joined: the field's text without its markup.
std::string plainText(const std::vector<TextRun>& runs);

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Simple HTML for text fields: text with bold, italic, underline, colour, size and line
// breaks. Nothing the markup names (pictures, scripts, style sheets) is ever loaded; their
// content is dropped.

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

// Parses the markup leniently (any bytes give some runs, never a failure).
std::vector<TextRun> parseSimpleHtml(std::string_view html);

// The runs' text joined: the field's text without its markup.
std::string plainText(const std::vector<TextRun>& runs);

}  // namespace lawha

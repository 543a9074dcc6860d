// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text through Pango: HarfBuzz shaping, the direction taken from the text (Arabic runs right
// to left), in the Noto families scripts/setup installs. A text is laid out once for what it
// says and the box it fits: later frames draw the kept layout.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/html_text.h"

namespace lawha::render {

// Latin first, then a Naskh face for Arabic; Pango picks per script from the list.
inline constexpr const char* kFontFamilies = "Noto Sans, Noto Naskh Arabic";
// The pictures' font: colour bitmaps, which Cairo scales to the size drawn.
inline constexpr const char* kEmojiFamily = "Noto Color Emoji";
// Verses in the Uthmani script: a face made for the Quran's text, its marks and small letters.
inline constexpr const char* kVerseFont = "Amiri Quran";

struct TextBox {
  double x = 0, y = 0, width = 0, height = 0;
};

// Draws TEXT centred in BOX at up to MAXSIZE pixels, shrunk until it fits on two lines.
void drawText(cairo_t* cr, const std::string& text, const TextBox& box, double maxSize, std::uint32_t rgb,
              bool bold = false);

// Draws formatted runs centred in BOX: bold, italic, underline, their own colour (else RGB)
// and size (pixels at MAXSIZE, shrunk with the rest), and line breaks; shrunk until it fits,
// keeping its own lines.
void drawRuns(cairo_t* cr, const std::vector<TextRun>& runs, const TextBox& box, double maxSize, std::uint32_t rgb);

// Draws one emoji as large as fits BOX, centred in it.
void drawEmoji(cairo_t* cr, const std::string& emoji, const TextBox& box);
// Draws a verse centred in BOX, wrapped to as many lines as it needs and sized (up to MAXSIZE)
// so that all of it shows, in the verse face.
void drawVerse(cairo_t* cr, const std::string& text, const TextBox& box, double maxSize, std::uint32_t rgb);

// How many layouts the cache has made since the program started (to show that unchanged
// text is not laid out again).
std::uint64_t layoutsMade();
// How many times Pango has laid a text out, each try at a size counted (what a layout costs).
std::uint64_t layoutPasses();

// How Pango sets a text: glyphs it had no font for, the families it used, any run right to left.
struct TextProbe {
  int unknownGlyphs = 0;
  std::vector<std::string> families;
  bool rightToLeft = false;
};
TextProbe probeText(const std::string& text, const char* families = kFontFamilies);

}  // namespace lawha::render

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/display.h"

namespace lawha {
namespace {

// Feeds markup to a text field through setHtml and checks what comes out on its two sides: the
// plain string in text and the formatted pieces in runs. Malformed or very deep markup has to end
// in a normal return as well, even where the resulting text is left open.
TEST(SimpleHtml, PlainTextHasNoMarkupAndDecodedEntities) {
  struct Row {
    const char* html;
    const char* plain;
  } rows[] = {
      {"https://apps.example/x", "https://apps.example/x"},
      {"<p align=\"center\"><font face=\"Arial\" size=\"14\">https://apps.example/x</font></p>\n", "https://apps.example/x"},
      {"a &amp; b &lt;c&gt; &#1575; &quot;q&quot; &nbsp;", "a & b <c> \xD8\xA7 \"q\" \xC2\xA0"},
      {"one<br>two<br/>three", "one\ntwo\nthree"},
      {"<p>one</p><p>two</p>", "one\ntwo"},
      {"  spread \n\t out  ", "spread out"},
      {"<b>a </b>b", "a b"},
      {"<script>location='x'</script><style>p{}</style>kept<img src=\"http://tracker.example/p.gif\">",
       "kept"},
      {"<b>unclosed <i>tags", "unclosed tags"},
      {"", ""},
      {"\xFF\xFE broken bytes", nullptr},  // any text, but no failure
  };
  for (const auto& row : rows) {
    TextField f;
    f.setHtml(row.html);
    if (row.plain) {
      EXPECT_EQ(f.text, row.plain) << row.html;
    }
  }
}

TEST(SimpleHtml, FormattingBecomesRuns) {
  TextField f;
  f.setHtml("<b>B</b><i>I</i><u>U</u><font color=\"#00FF80\" size=\"20\">C</font><font color=\"red\">N</font>");
  // The assertion stops the test here if the count differs, since the lines below index runs 0 to
  // 4.
  ASSERT_EQ(f.runs->size(), 5u);
  EXPECT_TRUE(f.runs[0].bold);
  EXPECT_TRUE(f.runs[1].italic);
  EXPECT_TRUE(f.runs[2].underline);
  EXPECT_EQ(f.runs[3].color, 0x00FF80u);
  EXPECT_EQ(f.runs[3].size, 20.0);
  EXPECT_FALSE(f.runs[4].color) << "named colours are not simple formatting";
  EXPECT_EQ(f.text, "BIUCN");

  // Deep nesting is cut off, never a stack overflow.
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<b>";
  f.setHtml(deep + "x");
  // Either outcome passes: the lone x survives the cut, or it is dropped with the tags too deep to
  // follow.
  EXPECT_LE(f.text->size(), 1u);
}

}  // namespace
}  // namespace lawha

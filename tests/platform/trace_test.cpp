// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever text an event carries, it is one line of the trace.

#include "platform/trace.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace lawha::test {
namespace {

TEST(Trace, EachEventIsOneLineWhateverItsText) {
  struct Case {
    const char* what;
    // Some literals below are split after a hex escape, because a following b or c would be read
    // as another hex digit.
    std::string text, line;
  } cases[] = {
      {"plain text and Arabic", "text textA1=https://apps.example/1 \xd8\xa8", "text textA1=https://apps.example/1 \xd8\xa8"},
      {"a newline in a settings key", "store write Rapor0 x\nenter Scene_Fake/9=v", "store write Rapor0 x\\nenter Scene_Fake/9=v"},
      {"carriage return, tab, escape and delete", "bad command: a\rb\tc\x1b[2J\x7f", "bad command: a\\rb\\tc\\x1B[2J\\x7F"},
      {"a zero byte", std::string("a\0b", 3), "a\\x00b"},
      {"line and paragraph separators", "a\xe2\x80\xa8" "b\xe2\x80\xa9" "c", "a\\u2028b\\u2029c"},
      {"next line and the other C1 controls", "a\xc2\x85" "b\xc2\x9b", "a\\u0085b\\u009B"},
      {"bytes that are no UTF-8", "a\xff\xfe" "b\x80", "a\\xFF\\xFEb\\x80"},
      {"a truncated sequence", "a\xe2\x80", "a\\xE2\\x80"},
      {"an overlong newline", "a\xc0\x8a" "b", "a\\xC0\\x8Ab"},
      {"a surrogate", "a\xed\xa0\x80", "a\\xED\\xA0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"the largest code point and an emoji", "\xf4\x8f\xbf\xbf \xf0\x9f\x90\xab", "\xf4\x8f\xbf\xbf \xf0\x9f\x90\xab"},
  };
  for (const auto& c : cases) {
    RecordingTrace trace;
    trace.line(c.text);
    // Stops here on a wrong count, so lines[0] is never read from an empty list.
    ASSERT_EQ(trace.lines.size(), 1u) << c.what;
    EXPECT_EQ(trace.lines[0], c.line) << c.what;
  }
}

}  // namespace
}  // namespace lawha::test

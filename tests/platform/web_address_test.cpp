// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web_address.h"

#include <gtest/gtest.h>

namespace lawha {
namespace {

TEST(WebAddress, OnlyAnAbsoluteHttpAddressOfPlainCharactersPasses) {
  const std::string at2048 = "https://apps.example/" + std::string(2048 - 21, 'a');
  struct Row {
    std::string text;
    const char* gives;  // nullptr: not a web address
  } rows[] = {
      {"https://apps.example/one", "https://apps.example/one"},
      {"\t http://apps.example/two \n", "http://apps.example/two"},
      {at2048, at2048.c_str()},
      {at2048 + "a", nullptr},
      {"apps.example/no-scheme", nullptr},
      {"ftp://apps.example/", nullptr},
      {"https:///no-host", nullptr},
      {"https://apps.example/\xC2\xA0", nullptr},              // a no-break space at the end
      {"\xC2\xA0https://apps.example/", nullptr},              // and at the start
      {"https://apps.example/\xC2\x85x", nullptr},             // a control character of Unicode
      {"https://apps.example/a\xE2\x80\xA8" "b", nullptr},     // a line separator
      {"https://apps.example/\xE2\x80\x8B", nullptr},          // a zero-width space
      {"https://apps.example/\x7F", nullptr},
  };
  for (const auto& r : rows) {
    auto got = webAddress(r.text);
    if (r.gives) {
      EXPECT_EQ(got, std::optional<std::string>(r.gives)) << r.text;
    } else {
      EXPECT_FALSE(got) << r.text;
    }
  }
}

}  // namespace
}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#include "quran/verses.h"

#include <map>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace lawha::quran {

namespace {

using Chapters = std::map<std::pair<int, int>, std::string>;  // (surah, verse) -> its text

// The stored text writes the open (staggered) tanween as its source's fonts encode it: open
// dammatan as U+065E and open kasratan as U+0656 (the subscript alef). Unicode has marks of
// their own for them, which the verse face draws; shown as stored, U+065E would come from
// another face and U+0656 would show as a small alef.
std::string shown(std::string text) {
  static const std::pair<std::string_view, std::string_view> kMarks[] = {
      {"\u065E", "\u08F1"},  // ARABIC FATHA WITH TWO DOTS -> ARABIC OPEN DAMMATAN
      {"\u0656", "\u08F2"},  // ARABIC SUBSCRIPT ALEF -> ARABIC OPEN KASRATAN
  };
  for (const auto& [from, to] : kMarks)
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  return text;
}

// A chapter is {"id": surah, "verses": [{"id": verse, "text": ...}, ...]}; one that does not
// parse adds nothing, and a test holds every stored one to its checksum.
const Chapters& chapters() {
  static const Chapters all = [] {
    Chapters c;
    for (const EmbeddedFile& f : chapterFiles()) {
      const auto doc = nlohmann::json::parse(f.bytes, nullptr, false);
      if (!doc.is_object() || !doc.contains("id") || !doc["id"].is_number_integer() || !doc.contains("verses") ||
          !doc["verses"].is_array())
        continue;
      const int surah = doc["id"].get<int>();
      for (const auto& v : doc["verses"]) {
        if (!v.is_object() || !v.contains("id") || !v["id"].is_number_integer() || !v.contains("text") ||
            !v["text"].is_string())
          continue;
        c[{surah, v["id"].get<int>()}] = shown(v["text"].get<std::string>());
      }
    }
    return c;
  }();
  return all;
}

}  // namespace

const std::string& verseText(int surah, int verse) {
  static const std::string none;
  const auto& t = chapters();
  auto it = t.find({surah, verse});
  return it == t.end() ? none : it->second;
}

}  // namespace lawha::quran

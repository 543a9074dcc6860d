#include "quran/verses.h"

#include <map>
#include <utility>

#include <nlohmann/json.hpp>

namespace lawha::quran {

namespace {

using Chapters = std::map<std::pair<int, int>, std::string>;  // (surah, verse) -> its text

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
        c[{surah, v["id"].get<int>()}] = v["text"].get<std::string>();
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

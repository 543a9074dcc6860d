// SPDX-License-Identifier: GPL-3.0-or-later
#include <glib.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "modules.h"
#include "quran/surahs.h"
#include "quran/verses.h"
#include "render/text.h"

namespace lawha::test {
namespace {

// SHA-256 of each chapter as the quran-json 3.1.2 package ships it (dist/chapters/N.json).
const std::map<std::string, std::string> kPackageSums{
    {"1.json", "493711f5fadcfe7fd7b9c87e4417eefa77796a168cd7f638153825b6b28242d3"},
    {"108.json", "c8ec98f2f26a7d096599ae127db5f0f192a96a347c7023cc51829f5611c510ac"},
    {"109.json", "941f4848aa30a0a181d0bfbff533f239e2fdf03513a22153edfb4f724ff820ce"},
    {"110.json", "d5e1b75132622bbd8858dc41b94bc2f7eba3a885c4e4a58afc7b58ba846dfbb1"},
    {"111.json", "bd3b00aa827cf91e2bb6bb3f84b9478ad1c396ae956d52463f184a985e348fe4"},
    {"112.json", "d70eae1a15d10c4dd34cba988ac5aa5742c2bc26560ec3bad8dba25a3395c1c8"},
    {"113.json", "5c36a9026cdf7e2fec9b71f99ef484203f6170a77be52481a94ef09b0460c869"},
    {"114.json", "21f01a993d058abd27c16ea7f1c423c2716caece686c525e6419e516b83a5065"},
};

// Gives the digest as 64 lowercase hex digits, the form kPackageSums is written in, so the two
// compare as plain strings.
std::string sha256(std::string_view bytes) {
  // The length is passed explicitly, so the bytes need no terminating zero and may contain zeros.
  gchar* hex = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()),
                                           bytes.size());
  std::string out(hex);
  // GLib allocates the digest string for its caller, so it is freed here, after out has taken its
  // copy.
  g_free(hex);
  return out;
}

// Binary mode keeps line endings as stored. A file that can't be opened yields an empty string,
// which then fails the caller's comparison.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(VerseText, TheStoredAndCompiledChaptersAreThePackagesByteForByte) {
  std::set<std::string> seen;
  for (const EmbeddedFile& f : quran::chapterFiles()) {
    const std::string name(f.name);
    // Stops the test here, because at() below would throw for a name without a sum.
    ASSERT_TRUE(kPackageSums.count(name)) << name << " is not one of the package's chapters";
    EXPECT_EQ(sha256(f.bytes), kPackageSums.at(name)) << "compiled-in " << name;
    // The disk file is compared with the compiled bytes, which were just checked against the
    // package's sum, so one digest covers both copies.
    EXPECT_EQ(readFile(std::string(LAWHA_SOURCE_DIR) + "/data/quran/" + name), f.bytes) << "stored " << name;
    seen.insert(name);
  }
  // Each name in the set is a key of kPackageSums and repeats count once, so equal sizes mean that
  // no chapter is absent.
  EXPECT_EQ(seen.size(), kPackageSums.size()) << "a chapter is missing";
}

// Returns a pointer into the class list itself, not to a copy, or null when no class has that
// name.
const content::ClipClass* findClass(const std::string& name) {
  for (const auto& c : content::embedded().classes)
    if (c.name == name) return &c;
  return nullptr;
}

// Every verse picture of every surah shows the verse its class names, and a surah's last
// verse index is its chapter's last verse.
TEST(VerseText, EachVersePictureShowsItsOwnVerse) {
  for (const quran::Surah& s : quran::surahs()) {
    for (int k = 0; k < s.length(); ++k) {
      const std::string& cls = s.pictures[static_cast<std::size_t>(k)];
      const content::ClipClass* cc = findClass(cls);
      ASSERT_NE(cc, nullptr) << cls;
      // A class name is one character, three digits of surah and three of verse: digits 112004
      // after the first character give surah 112, verse 4. Leading zeros are harmless, but stoi
      // throws if there is no number.
      const int surah = std::stoi(cls.substr(1, 3)), verse = std::stoi(cls.substr(4, 3));
      EXPECT_EQ(cc->art.kind, content::ArtKind::Verse) << cls;
      EXPECT_EQ(cc->art.surah, surah) << cls;
      EXPECT_EQ(cc->art.verse, verse) << cls;
      // Without this check, two empty strings would pass the comparison below.
      EXPECT_FALSE(quran::verseText(surah, verse).empty()) << cls;
      EXPECT_EQ(cc->art.stateText.at(1), quran::verseText(surah, verse)) << cls;
    }
    // Indexes start at 0, so the last is length - 1. In surah 112 index 4 is verse 4, and asking
    // for verse 5 must then give an empty text; a list with too few pictures would find one.
    const quran::VerseRef last = quran::verseAt(s.number, s.length() - 1);
    EXPECT_EQ(last.surah, s.number);
    EXPECT_TRUE(quran::verseText(s.number, last.verse + 1).empty()) << "surah " << s.number << " stops short";
  }
}

// Where the opening formula stands: it is surah 1's first verse and comes before verse 1 of
// the others, which do not count it.
TEST(VerseText, VerseIndexesMapToTheirVerses) {
  // In surah 1 the index is one less than the verse number, so index 6 is verse 7. In the others
  // index 0 is the formula and index 4 is verse 4.
  struct Case {
    int surah, index;
    const char* starts;  // the verse's first word
  } cases[] = {
      {1, 0, "بِسۡمِ"},   {1, 1, "ٱلۡحَمۡدُ"}, {1, 6, "صِرَٰطَ"}, {108, 0, "بِسۡمِ"},
      {108, 1, "إِنَّآ"}, {112, 4, "وَلَمۡ"},    {114, 6, "مِنَ"},
  };
  for (const auto& c : cases) {
    const quran::VerseRef v = quran::verseAt(c.surah, c.index);
    const std::string& text = quran::verseText(v.surah, v.verse);
    // Sizes here are UTF-8 bytes, on both sides alike. An empty text gives an empty prefix, so it
    // fails the comparison instead of throwing.
    EXPECT_EQ(text.substr(0, std::string(c.starts).size()), c.starts) << c.surah << " index " << c.index;
  }
  EXPECT_TRUE(quran::verseText(2, 1).empty()) << "only the eight surahs are stored";
}

// The stored text writes the open tanween in its source's font encoding; the verse shows
// Unicode's marks for them, which the verse face has.
TEST(VerseText, OpenTanweenIsShownWithItsOwnMarks) {
  struct Case {
    int surah, verse;
    const char* mark;
  } cases[] = {{109, 4, "\u08F1"}, {111, 1, "\u08F2"}, {111, 5, "\u08F1"}};
  for (const auto& c : cases) {
    const std::string& text = quran::verseText(c.surah, c.verse);
    EXPECT_NE(text.find(c.mark), std::string::npos) << c.surah << ":" << c.verse;
    // The source's own code points must be gone too; a text holding both the old and new marks
    // would pass the check above.
    EXPECT_EQ(text.find("\u065E"), std::string::npos) << c.surah << ":" << c.verse;
    EXPECT_EQ(text.find("\u0656"), std::string::npos) << c.surah << ":" << c.verse;
  }
}

TEST(VerseText, EveryVerseHasItsGlyphsInTheVerseFace) {
  for (const quran::Surah& s : quran::surahs())
    for (int k = 0; k < s.length(); ++k) {
      // Going through verseAt rather than counting verses includes the opening formula at index 0.
      const quran::VerseRef v = quran::verseAt(s.number, k);
      const render::TextProbe p = render::probeText(quran::verseText(v.surah, v.verse), render::kVerseFont);
      EXPECT_EQ(p.unknownGlyphs, 0) << v.surah << ":" << v.verse;
      EXPECT_TRUE(p.rightToLeft) << v.surah << ":" << v.verse;
      // Another font could supply a glyph and leave the unknown count at 0, so the list of
      // families used must hold the verse face alone.
      EXPECT_EQ(p.families, std::vector<std::string>{render::kVerseFont}) << v.surah << ":" << v.verse;
    }
}

}  // namespace
}  // namespace lawha::test

// SPDX-License-Identifier: GPL-3.0-or-later
// Controls, clip classes and sounds of "Scene_Quran": the surah menu, the eight surah screens,
// the verse pictures, the verse gifts and the recitations.

#include <set>

#include "quran/parts.h"
#include "quran/surahs.h"
#include "quran/verses.h"

namespace lawha::quran {

using namespace content;

namespace {

// The markers stand at the same points on every surah screen that has them: the verse
// picture's corner (position0) and the gift slots around it.
struct MarkerAt {
  const char* name;
  double x, y;
};
constexpr MarkerAt kMarkers[] = {{"position0", 220, 100}, {"position1", 120, 130}, {"position2", 120, 230},
                                 {"position3", 120, 330}, {"position4", 680, 130}, {"position5", 680, 230},
                                 {"position6", 680, 330}, {"positionBSM", 400, 400}};

constexpr double kGiftSize = 70;
constexpr int kGiftStates = 12;

Placement button(const std::string& id, const std::string& name, const std::string& cls, int screen, double x,
                 double y, double w, double h, const std::string& caption) {
  return {.id = id, .name = name, .cls = cls, .scene = kScene, .first = screen, .last = screen, .x = x, .y = y,
          .width = w, .height = h, .caption = caption};
}

// A gift: its drawn box is its only child, centred on the gift's point, so a finger on the
// gift lands on that child. A press lets it hop once: it plays on through its states and
// stops again on coming back to state 1.
void addGift(Content& c, const std::string& cls) {
  ClipClass box{.name = cls + "_box", .width = kGiftSize, .height = kGiftSize};
  box.art = {.kind = ArtKind::Emoji, .looks = {{0, {.emoji = "🎁"}}}};
  c.classes.push_back(box);
  ClipClass gift{.name = cls, .states = kGiftStates, .scriptStates = {1}};
  gift.art.kind = ArtKind::None;
  constexpr double hop[kGiftStates] = {0, -8, -16, -22, -26, -28, -26, -22, -16, -8, -3, 0};
  for (int s = 1; s <= kGiftStates; ++s)
    gift.children.push_back({.name = "box", .cls = box.name, .x = -kGiftSize / 2, .y = -kGiftSize / 2 + hop[s - 1],
                             .width = kGiftSize, .height = kGiftSize, .fromState = s, .toState = s});
  c.classes.push_back(gift);
}

}  // namespace

void addQuranContent(Content& c) {
  c.classes.push_back({.name = "Marker", .width = 10, .height = 10});
  c.classes.push_back({.name = "SurahTitle", .pointerInput = false, .width = 200, .height = 50});
  {
    ClipClass again{.name = "AgainButton", .width = 110, .height = 50};
    again.art.kind = ArtKind::Button;
    c.classes.push_back(again);
  }
  addGift(c, "G001001");
  addGift(c, "G001002");

  // The surah menu: the back button and one button per surah, named as its class, in
  // reading order from the right.
  c.placements.push_back(button("quran.menu.ToBackButton", "ToBackButton", "Button", 1, 20, 15, 90, 50, "رجوع"));
  int i = 0;
  for (const auto& s : quran::surahs()) {
    c.classes.push_back({.name = s.button, .scriptStates = {1}, .kind = Kind::Button, .width = 160, .height = 80});
    c.placements.push_back(button(std::string("quran.menu.") + s.button, s.button, s.button, 1, 590 - (i % 4) * 180.0,
                                  150 + (i / 4) * 120.0, 160, 80, s.label));
    ++i;
  }

  std::set<std::string> pictures, sounds;
  for (const auto& s : quran::surahs()) {
    const std::string at = "quran." + std::to_string(s.screen) + ".";
    c.placements.push_back(button(at + "button_Return3", "button_Return3", "Button", s.screen, 20, 15, 90, 50, "رجوع"));
    c.placements.push_back(button(at + "B_Book", "B_Book", "Button", s.screen, 690, 15, 90, 50, "الكتاب"));
    c.placements.push_back(button(at + "B_Agin_part", "B_Agin_part", "AgainButton", s.screen, 20, 415, 110, 50, "من جديد"));
    c.placements.push_back(button(at + "title", "title", "SurahTitle", s.screen, 300, 15, 200, 50, s.label));
    for (const auto& m : kMarkers)
      for (const auto& wanted : s.markers)
        if (wanted == m.name)
          c.placements.push_back({.id = at + m.name, .name = m.name, .cls = "Marker", .scene = kScene,
                                  .first = s.screen, .last = s.screen, .x = m.x, .y = m.y, .visible = false});

    for (int k = 0; k < s.length(); ++k) {
      const std::string& pic = s.pictures[static_cast<std::size_t>(k)];
      if (pictures.insert(pic).second) {
        // The verse picture is looked at, not pressed: gifts under it still take the finger.
        ClipClass p{.name = pic, .pointerInput = false, .width = 360, .height = 240};
        const quran::VerseRef v = quran::verseAt(s.number, k);
        p.art = {.kind = ArtKind::Verse, .stateText = {{1, quran::verseText(v.surah, v.verse)}}, .surah = v.surah,
                 .verse = v.verse};
        c.classes.push_back(p);
      }
      const std::string& snd = s.sounds[static_cast<std::size_t>(k)];
      if (sounds.insert(snd).second) c.sounds.push_back({snd, 3.0});
    }
  }
}

}  // namespace lawha::quran

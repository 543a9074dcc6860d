// SPDX-License-Identifier: GPL-3.0-or-later
// Placements and classes of the scratch card ("Scene_photos"): twelve picture screens.

#include <cstdint>
#include <string>

#include "scratch/card.h"

namespace lawha::scratch {

namespace {

// The card's twelve pictures: what the rubbed cover uncovers, with its name beneath.
struct Picture {
  const char* caption;
  const char* emoji;
};

constexpr Picture kShown[kPictures] = {
    {"أسد", "🦁"},  {"فيل", "🐘"},    {"زرافة", "🦒"}, {"قطة", "🐱"},
    {"سمكة", "🐠"}, {"فراشة", "🦋"},  {"وردة", "🌹"},  {"شجرة", "🌳"},
    {"شمس", "☀️"},  {"قمر", "🌙"},    {"تفاحة", "🍎"}, {"سيارة", "🚗"},
};

}  // namespace

void addContent(content::Content& c) {
  using namespace content;
  // Opaque edge to edge, so nothing of the picture shows until it is rubbed.
  ClipClass cover{.name = "ScratchCover", .width = 800, .height = 480};
  cover.art = {.kind = ArtKind::Fill, .color = 0xB8BCC2};
  c.classes.push_back(cover);

  for (int k = 1; k <= kPictures; ++k) {
    const std::string n = std::to_string(k);
    ClipClass photo{.name = "ScratchPhoto" + n, .width = 520, .height = 360};
    photo.art = {.kind = ArtKind::Emoji, .looks = {{0, {.emoji = kShown[k - 1].emoji}}}};
    c.classes.push_back(photo);

    auto place = [&](std::string name, std::string cls, double x, double y, double w, double h, int z,
                     std::string caption = {}) {
      c.placements.push_back({.id = "photos." + n + "." + name, .name = name, .cls = std::move(cls), .scene = kScene,
                              .first = k, .last = k, .x = x, .y = y, .width = w, .height = h,
                              .caption = std::move(caption), .z = z});
    };
    // Each screen has its own cover: the one the card masks is the one shown.
    place("picture", "ScratchPhoto" + n, 140, 55, 520, 360, 0, kShown[k - 1].caption);  // clear of the banner
    place("mask1", "ScratchCover", 0, 0, 800, 480, 1);
    place("ToBackButton", "Button", 20, 15, 90, 50, 2, "رجوع");
  }
}

}  // namespace lawha::scratch

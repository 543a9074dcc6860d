// SPDX-License-Identifier: GPL-3.0-or-later
// Controls, clip classes and sounds of the picture boards. Every item screen of a board holds
// the same tiles and buttons under the same names; the item's own content stands on its
// screen alone, so it is made anew, and says its name again, on every entry.

#include <string>

#include "app/words.h"
#include "boards/board_table.h"
#include "boards/parts.h"
#include "content/numbered.h"

namespace lawha::boards {

namespace {

using content::ArtKind;
using content::ChildDef;
using content::ClipClass;
using content::Content;
using content::Placement;

constexpr double kTile = 70, kTileStride = 75;
constexpr int kTileColumns = 6;
constexpr double kItemX = 20, kItemY = 90, kItemW = 300, kPictureH = 260, kNameH = 70;

void place(Content& c, const Board& b, Placement p) {
  p.id = std::string("boards.") + b.kind + "." + p.name + (p.first == p.last ? "." + std::to_string(p.first) : "");
  p.scene = b.scene;
  c.placements.push_back(std::move(p));
}

// On every item screen of the board.
void all(Content& c, const Board& b, const std::string& name, const std::string& cls, double x, double y, double w,
         double h, const std::string& caption) {
  place(c, b, {.name = name, .cls = cls, .first = 1, .last = b.size(), .x = x, .y = y, .width = w, .height = h,
               .caption = caption});
}

void addBoard(Content& c, const Board& b) {
  for (int k = 1; k <= b.size(); ++k) {
    const Item& item = content::nth(b.items, k);
    const std::string name = unvowelled(item.speech);
    ClipClass picture{.name = pictureClass(b, k), .pointerInput = true, .width = kTile, .height = kTile};
    if (item.emoji)
      picture.art = {.kind = ArtKind::Emoji, .looks = {{0, {.emoji = item.emoji}}}};
    else
      picture.art = {.kind = ArtKind::Swatch, .looks = {{0, {.color = item.color}}}};
    c.classes.push_back(picture);

    // The item on its screen: its picture on a card, its name below; it speaks on being made.
    c.classes.push_back(ClipClass{
        .name = itemClass(b, k),
        .scriptStates = {1},
        .children = {ChildDef{.name = "card", .cls = "BoardItemCard", .width = kItemW, .height = kPictureH + kNameH,
                              .caption = " "},
                     ChildDef{.name = "picture", .cls = pictureClass(b, k), .x = 20, .y = 20, .width = kItemW - 40,
                              .height = kPictureH - 40, .caption = " "},
                     ChildDef{.name = "name", .cls = "BoardItemName", .y = kPictureH - 10, .width = kItemW,
                              .height = kNameH, .caption = name}},
        .pointerInput = false,
        .width = kItemW,
        .height = kPictureH + kNameH,
        .art = {.kind = ArtKind::None}});
    c.sounds.push_back({nameSound(b, k), 1.2, item.speech});

    place(c, b, {.name = "item", .cls = itemClass(b, k), .first = k, .last = k, .x = kItemX, .y = kItemY});
    // Tiles run from the right, as the names read; a colour's tile is the colour itself.
    const int col = (k - 1) % kTileColumns, row = (k - 1) / kTileColumns;
    place(c, b, {.name = tileName(b, k), .cls = pictureClass(b, k), .first = 1, .last = b.size(),
                 .x = 790 - kTile - col * kTileStride, .y = 80 + row * kTileStride, .width = kTile, .height = kTile,
                 .caption = b.namedTiles ? name : " "});
  }

  all(c, b, b.back, "Button", 20, 15, 90, 50, "رجوع");
  double x = 120;
  for (const Exercise& e : b.exercises) {
    all(c, b, e.control, "Button", x, 15, 150, 50, e.caption);
    x += 160;
  }
  if (b.repeat) all(c, b, kRepeatButton, "Button", x, 15, 110, 50, "أعد");
}

}  // namespace

void addBoardsContent(Content& c, std::span<const Board> rows) {
  // What every board shows its item on, once however many modules of boards there are.
  if (!c.clipClass("BoardItemCard")) {
    ClipClass card{.name = "BoardItemCard", .pointerInput = false, .width = kItemW, .height = kPictureH + kNameH};
    card.art = {.kind = ArtKind::Box, .color = 0xB08A6A};
    c.classes.push_back(card);
    ClipClass name{.name = "BoardItemName", .pointerInput = false, .width = kItemW, .height = kNameH};
    name.art = {.kind = ArtKind::Glyph, .color = 0x5A4636};
    c.classes.push_back(name);
  }
  for (const Board& b : rows) addBoard(c, b);
}

}  // namespace lawha::boards

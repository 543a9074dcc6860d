// SPDX-License-Identifier: GPL-3.0-or-later
#include "quran/reader.h"

namespace lawha::quran {

namespace {

// The verse a gift was made for, kept on the gift, and what a press on it does: recite that
// verse alone (the book view's gifts) or from it to the end (once an end step has run).
struct GiftVerse {
  int AlAeh = 0;
  bool toTheEnd = false;
};

// The one pointer-down handler of a gift.
constexpr const char* kGiftHandler = "fl_displayGift_DOWN";

}  // namespace

Reader::Reader(AppRoot& root) : root_(root), st_(root.stage) {}

void Reader::prepare() {
  displaypicture = st_.makeClip("P001001");
  groupstars = st_.makeClip(kStars);
  ArrayGift = Gifts{};
}

void Reader::start(const Surah& s) {
  picture(s, AlAeh);
  sound(s, AlAeh);
  gift(s, AlAeh);
}

void Reader::picture(const Surah& s, int verse) {
  removeShown(displaypicture);
  Array_P = s.pictures;
  auto p = st_.makeClip(Array_P[static_cast<std::size_t>(verse)]);
  displaypicture = p;
  st_.addToRoot(p);
  placeAt(*p, kPictureMarker);
}

void Reader::sound(const Surah& s, int verse) {
  Array_S = s.sounds;
  // Only a verse that plays to its end goes on: a stopped one reports nothing.
  auto channel = root_.playSound(Array_S[static_cast<std::size_t>(verse)]);
  channel->addListener(EventType::SoundComplete, s.next, [this, &s](Event&) { next(s); });
}

void Reader::gift(const Surah& s, int verse) {
  const auto v = static_cast<std::size_t>(verse);
  Array_G = s.gifts;
  auto g = st_.makeClip(Array_G[v]);
  displayGift = g;
  Length_of_audio = static_cast<double>(Array_S.size()) - 1;
  Length_of_gift = static_cast<double>(ArrayGift.size()) - 1;
  // A replay's later verses make gifts that are neither shown nor kept: all n show already,
  // and a gift kept for every verse replayed would pile up for as long as the child presses.
  const bool shown = Length_of_gift < Length_of_audio;
  if (shown) st_.addToRoot(g);
  const auto slot = static_cast<std::size_t>(s.giftSlot[v]);
  g->x = pos_GiftX[slot];
  g->y = pos_GiftY[slot];
  g->rotation = s.turn[v];
  g->attach(std::make_shared<GiftVerse>(GiftVerse{verse}));
  if (shown) ArrayGift.push_back(g);
  g->scaleX = s.giftScale;
  g->scaleY = s.giftScale;
  root_.debug(std::to_string(AlSoura) + " " + std::to_string(verse));
}

void Reader::next(const Surah& s) {
  if (AlAeh < static_cast<int>(Array_S.size()) - 1) {
    AlAeh = AlAeh + 1;
    start(s);
  } else {
    end(s);
  }
}

void Reader::end(const Surah& s) {
  // Stars an earlier end left would stay for good once another clip is held in their place.
  removeShown(groupstars);
  auto stars = st_.makeClip(kStars);
  groupstars = stars;
  if (AlAeh != kPastTheEnd) st_.addToRoot(stars);
  placeAt(*stars, kPictureMarker);
  AlAeh = kPastTheEnd;
  root_.stopAllSounds();
  removeShown(displaypicture);
  addGiftHandler(s, true);
}

void Reader::addGiftHandler(const Surah& s, bool toTheEnd) {
  // Each gift keeps one handler, however many end steps follow: a press starts its verse once.
  // After an end step every press recites to the end, as the last of a pile of handlers would.
  for (const auto& g : ArrayGift) {
    g->attached<GiftVerse>()->toTheEnd |= toTheEnd;
    g->addListener(EventType::PointerDown, kGiftHandler, [this, &s](Event& e) { pressed(s, e); });
  }
}

void Reader::pressed(const Surah& s, const Event& e) {
  const Gifts gifts = ArrayGift;
  for (const auto& g : gifts) {
    bool under = false;
    for (const auto& c : g->children()) under |= static_cast<EventTarget*>(c.get()) == e.target;
    if (!under) continue;
    g->play();
    const auto kept = g->attached<GiftVerse>();
    const int verse = kept->AlAeh;
    picture(s, verse);
    sound(s, verse);
    AlAeh = kept->toTheEnd ? verse : kPastTheEnd;
  }
}

void Reader::again(const Surah& s) {
  AlAeh = 0;
  clear();
  start(s);
}

void Reader::book(const Surah& s) {
  clear();
  picture(s, 0);
  AlAeh = s.bookFromZero || part_of_Soura == 1 ? 0 : 1;
  for (int v = AlAeh; v <= static_cast<int>(Array_S.size()) - 1; ++v) gift(s, v);
  addGiftHandler(s, false);
}

void Reader::clear() {
  root_.stopAllSounds();
  removeClips();
}

void Reader::removeClips() {
  removeShown(displaypicture);
  removeShown(groupstars);
  removeGifts();
}

void Reader::removeShown(const std::shared_ptr<Clip>& clip) {
  if (clip && clip->parent()) clip->removeFromParent();
}

void Reader::removeGifts() {
  for (const auto& g : ArrayGift) removeShown(g);
  ArrayGift = Gifts{};
}

void Reader::placeAt(DisplayObject& obj, const char* marker) {
  Ctl at = root_.ctl(marker);
  obj.x = at.x();
  obj.y = at.y();
}

}  // namespace lawha::quran

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The surah reader: recites the surah of the screen shown verse by verse, with a picture and
// a gift per verse; after the end a gift recites from its verse on; the book view shows every
// gift at once. It also holds what the surah screens set for it.

#include <memory>
#include <string>
#include <vector>

#include "app/app_root.h"
#include "quran/surahs.h"

namespace lawha::quran {

class Reader {
  AppRoot& root_;
  Stage& st_;

 public:
  explicit Reader(AppRoot& root);

  // The start of a recitation: picture, sound and gift of verse `AlAeh` (`MAIN108` and the like).
  void start(const Surah& s);
  void again(const Surah& s);  // `fl_Agin_part108` and the like
  void book(const Surah& s);   // `fl_Book108` and the like
  // Stops the recitation and takes the picture, the stars and the gifts off the display.
  void clear();
  // Takes the picture, the stars and the gifts off the display; the gift list is emptied.
  void removeClips();

  // The surah menu's part: fresh clips and an empty gift list, none of them shown.
  void prepare();

  // --- What the surah screens set.
  Field<Int32> AlSoura{root_.fields, "AlSoura"};
  Field<Int32> AlAeh{root_.fields, "AlAeh"};  // the verse index; 1000: no verse follows
  Field<Int32> part_of_Soura{root_.fields, "part_of_Soura"};
  Field<double> X_BSM{root_.fields, "X_BSM"};
  Field<double> Y_BSM{root_.fields, "Y_BSM"};
  Field<std::vector<double>> pos_GiftX{root_.fields, "pos_GiftX", [this] { return length(pos_GiftX); }};
  Field<std::vector<double>> pos_GiftY{root_.fields, "pos_GiftY", [this] { return length(pos_GiftY); }};
  using Gifts = std::vector<std::shared_ptr<Clip>>;
  Field<Gifts> ArrayGift{root_.fields, "ArrayGift", [this] { return length(ArrayGift); }};

 private:
  static constexpr int kPastTheEnd = 1000;

  void picture(const Surah& s, int verse);  // getpicture108
  void sound(const Surah& s, int verse);    // getSound108
  void gift(const Surah& s, int verse);     // getGift108, with makeGift108
  void next(const Surah& s);                // F_next_Aeh108
  void end(const Surah& s);
  // A press on a gift: the stored gift whose direct child is under the finger hops and its
  // verse is shown and recited; then the recitation goes on to the end, or stops after it.
  void pressed(const Surah& s, const Event& e);
  void removeShown(const std::shared_ptr<Clip>& clip);
  void removeGifts();
  void addGiftHandler(const Surah& s, bool toTheEnd);
  void placeAt(DisplayObject& obj, const char* marker);

  template <class V>
  static std::string length(const V& v) {
    return std::to_string(v.size());
  }
  static std::string clipName(const std::shared_ptr<Clip>& c) { return c ? c->cls : "none"; }

  Field<std::vector<std::string>> Array_S{root_.fields, "Array_S", [this] { return length(Array_S); }};
  Field<std::vector<std::string>> Array_P{root_.fields, "Array_P", [this] { return length(Array_P); }};
  Field<std::vector<std::string>> Array_G{root_.fields, "Array_G", [this] { return length(Array_G); }};
  Field<std::shared_ptr<Clip>> displaypicture{root_.fields, "displaypicture", [this] { return clipName(displaypicture); }};
  Field<std::shared_ptr<Clip>> displayGift{root_.fields, "displayGift", [this] { return clipName(displayGift); }};
  Field<std::shared_ptr<Clip>> groupstars{root_.fields, "groupstars", [this] { return clipName(groupstars); }};
  Field<Int32> Length_of_audio{root_.fields, "Length_of_audio"};
  Field<Int32> Length_of_gift{root_.fields, "Length_of_gift"};
};

}  // namespace lawha::quran

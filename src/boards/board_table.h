// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three picture boards as rows of one table: what the content places on their screens and
// what the code wires there. A board is a scene of item screens 1..N, each showing one item
// and carrying the tiles of all N, with a dispatch screen that re-enters the chosen item.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "boards/items.h"

namespace lawha::boards {


// The steps of an item screen's entry script; each board takes them in its own order.
enum class Step {
  Repeat,         // wire the repeat button
  Tiles,          // wire tiles 1..N, in tile order
  Back,           // wire the back button
  Stop,           // stop playback here (every screen, or screen 1 alone)
  ReturnAddress,  // write the board's scene into current_Scene
  Exercises,      // wire the exercises buttons, in table order
  Banner,         // screen 1 alone: hide the banner
};

struct Exercise {
  const char* control;
  const char* handler;
  const char* quiz;
  const char* caption;
};

struct Board {
  const char* scene;
  int screens;       // the scene's screen count: the item screens, the dispatch screen and the rest
  const char* kind;  // names the board's classes and sounds: "Animal" gives BoardAnimal_3
  std::span<const Item> items;
  const char* tile;          // tile k is named tile + k
  bool namedTiles = true;    // a tile shows its item's name; the colours' tiles are the colour alone
  const char* handler;       // tile k's handler is named handler + its number
  int firstHandler;          // the number of tile 1's handler
  std::array<int, 2> skips;  // handler numbers left out, ascending; 0 for none
  bool dispatchWrites;       // the dispatch screen writes the chosen number to the debug output
  const char* back;
  const char* backHandler;
  std::span<const Exercise> exercises;
  bool repeat;            // the repeat button and the screen labelled "ReperSound"
  int replayScreen;       // the screen of that label; 0 without the repeat button
  bool everyScreenStops;  // false: item screen 1 alone stops playback
  std::span<const Step> order;
  const char* indexField;   // the field of the item its tiles chose last; each board has its own
  const char* repeatField;  // with the repeat button: the field of the item screen it was tapped on

  int size() const { return static_cast<int>(items.size()); }
};

constexpr int kDispatchScreen = 50;
constexpr const char* kRepeatButton = "Repeat_sound";
constexpr const char* kRepeatHandler = "Fl_Repeat_sound";
constexpr const char* kReplayLabel = "ReperSound";

// The app's boards.
std::span<const Board> boards();

// The number in tile k's handler name: consecutive from the first, past the skipped ones.
inline int handlerNumber(const Board& b, int k) {
  int n = b.firstHandler + k - 1;
  for (int skip : b.skips)
    if (skip != 0 && n >= skip) ++n;
  return n;
}
inline std::string tileName(const Board& b, int k) { return b.tile + std::to_string(k); }
inline std::string handlerId(const Board& b, int k) { return b.handler + std::to_string(handlerNumber(b, k)); }
// Item k's content on its screen: its picture and name; it says its name when made.
inline std::string itemClass(const Board& b, int k) { return std::string("Board") + b.kind + "_" + std::to_string(k); }
// Item k's picture: large on its item screen, small as its tile.
inline std::string pictureClass(const Board& b, int k) {
  return std::string("Board") + b.kind + "Picture_" + std::to_string(k);
}
inline std::string nameSound(const Board& b, int k) {
  return std::string("Board") + b.kind + "Name_" + std::to_string(k);
}

}  // namespace lawha::boards

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The content contract: what the drawn artwork would hold, as data. Scenes and their screens,
// the controls placed on them, the clip classes and the asset catalogue. The code binds entry
// scripts and clip state scripts to it by name; the validator checks both sides agree.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lawha::content {

// A scene: a named run of screens. Which screens have an entry script is what the code binds.
struct SceneDef {
  std::string name;
  int screens = 1;
  std::map<int, std::string> labels;  // screen -> label
  bool returnAddress = false;         // its screens write the return address, so back buttons may lead here
};

// A button of the main menu that opens a feature's scene.
struct MenuEntry {
  std::string button;
  std::string handler;  // the id of the button's click handler
  std::string caption;
  std::string scene;
  bool ownRow = false;  // a wide button on a row of its own below the grid
};

enum class Kind { Clip, Button, Text, Shape, Bitmap };

// A child clip that a clip class holds while the clip shows one of the states from..to.
struct ChildDef {
  std::string name;
  std::string cls;
  double x = 0, y = 0, width = 0, height = 0;
  double alpha = 1;  // drawn transparent at 0 (a label that shows once its item is counted)
  int fromState = 1, toState = 1;
  int state = 1;
  bool visible = true;
  std::string caption;
};

// How the placeholder artwork draws a class, until drawn art replaces it.
enum class ArtKind {
  Auto,     // by the object's kind: a button, a labelled box showing the state, a text field
  Button,   // a rounded button with the caption
  Box,      // a labelled outline showing the state
  Picture,  // a filled coloured shape with the caption
  Glyph,    // the state's text, large: a digit, a letter
  Verse,    // a verse's text (the state's), on a page, in the Quran's own face
  Fill,     // an opaque rectangle of its colour, edge to edge and bare: a cover hiding what lies under it
  None,     // nothing of its own; its children are its art
  Emoji,    // the state's emoji from the colour emoji font, as many as its count, its word beneath
  Swatch,   // a thing of the state's colour (a patch, a balloon, a splash) with an outline, its word beneath
};

// What one state of an emoji or swatch picture shows. Its word is the state's text, else the
// control's caption.
struct Look {
  std::string emoji;         // Emoji: one emoji (a joined sequence counts as one)
  int count = 1;             // Emoji: drawn this many times, in rows, for counting
  std::uint32_t color = 0;   // Swatch: 0xRRGGBB
  int shape = 0;             // Swatch: 0 a round patch, 1 a balloon, 2 a paint splash
};

struct Art {
  ArtKind kind = ArtKind::Auto;
  std::map<int, std::string> stateText;  // state -> what it shows (Glyph, or a caption per state)
  std::uint32_t color = 0;               // 0xRRGGBB; 0: one derived from the class name
  std::set<int> blank;                   // states that show nothing (an animation that has ended)
  std::map<int, Look> looks;             // Emoji, Swatch: state -> look; state 0 stands for every other state
  int surah = 0, verse = 0;              // Verse

  const Look* look(int state) const {
    auto it = looks.find(state);
    if (it == looks.end()) it = looks.find(0);
    return it == looks.end() ? nullptr : &it->second;
  }
};

struct ClipClass {
  std::string name;
  int states = 1;
  std::map<int, std::string> labels;  // state -> label
  std::vector<int> scriptStates;      // states with an entry script bound by code
  std::vector<ChildDef> children;
  bool autoplay = false;      // plays from state 1 when made, like timeline art without a stop
  bool loops = true;          // false: a playing clip stops at its last state instead of going on at 1
  bool pointerInput = true;   // false: neither it nor its children take pointer input
  Kind kind = Kind::Clip;
  double width = 0, height = 0;  // natural size when a placement gives none
  Art art;
};

// One control placed over screens first..last of one scene. Two screens in the span share
// the object: it lives on with its state and listeners while the playhead stays in the span.
struct Placement {
  std::string id;  // unique over the whole content
  std::string name;
  std::string cls;
  std::string scene;
  int first = 1, last = 1;
  double x = 0, y = 0, width = 0, height = 0;
  int state = 1;
  bool visible = true;
  std::string caption;
  int z = 0;  // stacking among the screen's controls; ties keep table order
};

struct SoundDef {
  std::string name;
  double seconds = 1.0;     // the length headless runs use, so scripted traces stay the same
  std::string speech;       // the words a voice says for it; empty: no voice is made for it
  std::string recording;    // a recording's name to look for among found recordings; empty: none
};

struct Content {
  std::vector<SceneDef> scenes;
  std::vector<Placement> placements;
  std::vector<ClipClass> classes;
  std::vector<SoundDef> sounds;
  std::vector<std::string> pictures;  // picture classes made by code (verse pictures and such)
  std::vector<MenuEntry> menu;        // the main menu's buttons, in grid order

  const SceneDef* scene(const std::string& name) const;
  int sceneIndex(const std::string& name) const;  // -1 when absent
  const ClipClass* clipClass(const std::string& name) const;
  const SoundDef* sound(const std::string& name) const;
  bool hasAsset(const std::string& name) const;
};

// The code side of the contract, as the validator sees it.
struct Bindings {
  struct Entry {
    std::string scene;
    int screen = 0;
    std::vector<std::string> wires;  // control names (paths) the script connects
    std::string owner;               // the module that bound it; empty: none
  };
  std::vector<Entry> entries;         // every binding made, a screen bound again listed again
  std::vector<std::pair<std::string, int>> clipScripts;  // class, state
  std::vector<std::string> assets;                       // asset names the code creates by name
};

// Every fault found, one clear sentence each; empty when content and code agree.
std::vector<std::string> validate(const Content& content, const Bindings& bindings);

}  // namespace lawha::content

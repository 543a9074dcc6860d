// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Display objects: the tree the stage shows. Clips have numbered states, state scripts and
// child clips per state; text fields hold text; every object is an event target.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "content/content.h"
#include "platform/events.h"
#include "platform/html_text.h"

namespace lawha {

struct Point {
  double x = 0, y = 0;
};

struct Tint {
  std::uint32_t color = 0;  // 0xRRGGBB
  double strength = 0;      // 0: own colours; 1: the tint alone, transparency kept
  bool operator==(const Tint&) const = default;
};

// One revision for the whole display model: every change that drawing reads moves it on, so
// the renderer draws a frame again exactly when something it shows may have changed.
class DisplayRevision {
 public:
  static std::uint64_t current() { return value_; }
  static void bump() { ++value_; }

 private:
  static inline std::uint64_t value_ = 1;
};

// A value that drawing reads. Setting it to something new moves the display revision on;
// setting what it holds already changes nothing. It counts its own changes, so drawing tells
// which object changed by counts, never by comparing what they hold (a stroke of a thousand
// points).
template <class T>
class Drawn {
 public:
  Drawn() = default;
  Drawn(T v) : v_(std::move(v)) {}  // NOLINT: set from plain values freely
  Drawn& operator=(T v) {
    if (!(v == v_)) {
      v_ = std::move(v);
      ++changes_;
      DisplayRevision::bump();
    }
    return *this;
  }
  std::uint64_t changes() const { return changes_; }
  operator const T&() const { return v_; }  // NOLINT: read as the value it holds
  const T& value() const { return v_; }
  // Members of what it holds (or of what a pointer it holds points at).
  const T& operator->() const
    requires requires(const T& t) { t.operator->(); }
  {
    return v_;
  }
  const T* operator->() const
    requires(!requires(const T& t) { t.operator->(); })
  {
    return &v_;
  }
  decltype(auto) operator*() const
    requires requires(const T& t) { *t; }
  {
    return *v_;
  }
  decltype(auto) operator[](std::size_t i) const
    requires requires(const T& t) { t[i]; }
  {
    return v_[i];
  }
  explicit operator bool() const
    requires std::is_class_v<T> && std::is_constructible_v<bool, const T&>
  {
    return static_cast<bool>(v_);
  }
  friend bool operator==(const Drawn& a, const T& b)
    requires std::is_class_v<T>
  {
    return a.v_ == b;
  }
  // For a change made in place.
  T& edit() {
    ++changes_;
    DisplayRevision::bump();
    return v_;
  }

 private:
  T v_{};
  std::uint64_t changes_ = 0;
};

class Clip;

class DisplayObject : public EventTarget, public std::enable_shared_from_this<DisplayObject> {
 public:
  explicit DisplayObject(content::Kind kind = content::Kind::Clip) : kind_(kind) {}
  ~DisplayObject() override;

  content::Kind kind() const { return kind_; }
  virtual Clip* asClip() { return nullptr; }

  Drawn<std::string> name;
  std::string cls;             // the class it was made from, if any
  Drawn<std::string> caption;  // placeholder art text
  Drawn<double> x = 0, y = 0;
  Drawn<double> scaleX = 1, scaleY = 1;
  Drawn<double> rotation = 0;  // degrees, clockwise on screen, about the object's origin
  Drawn<double> width = 0, height = 0;  // unscaled size, for hit-testing and drawing
  Drawn<double> alpha = 1;
  Drawn<bool> visible = true;
  bool pointerInput = true;  // false: neither it nor its children are hit
  Drawn<Tint> tint;
  bool tinted = false;  // a tint was ever applied
  // Drawn in this object's space, not shown itself: its alpha, pixel by pixel, is how much of
  // this object shows.
  Drawn<std::shared_ptr<DisplayObject>> mask;
  void setTint(std::uint32_t color, double strength);
  // State a feature keeps for this object alone, one slot per type, so two features never
  // overwrite each other's; it goes when the object goes. Attaching again replaces (and so
  // ends) what that slot held.
  template <class T>
  void attach(std::shared_ptr<T> data) {
    for (auto& [type, held] : attached_)
      if (type == std::type_index(typeid(T))) {
        held = std::move(data);
        return;
      }
    attached_.emplace_back(std::type_index(typeid(T)), std::move(data));
  }
  template <class T>
  std::shared_ptr<T> attached() const {
    for (const auto& [type, held] : attached_)
      if (type == std::type_index(typeid(T))) return std::static_pointer_cast<T>(held);
    return nullptr;
  }

  // Tree. Children are drawn in order; later ones are on top.
  DisplayObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
  void addChild(std::shared_ptr<DisplayObject> child);
  void addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index);
  bool removeChild(DisplayObject* child);
  void removeFromParent();
  std::shared_ptr<DisplayObject> childByName(const std::string& childName) const;
  bool contains(const DisplayObject* other) const;  // itself or a descendant

  // Drops this object's and its descendants' listeners (the object leaves for good).
  void clearListenersDeep();

  // Visible itself and through every ancestor.
  bool shownInTree() const;

  // Coordinates: this object's local space <-> the root's.
  Point localToRoot(Point p) const;
  Point rootToLocal(Point p) const;
  bool hitLocal(Point local) const;

  std::uint64_t serial() const { return serial_; }

  // Moves on with every change to what drawing reads of this object itself (not its children,
  // nor its mask, nor a bitmap's pixels): the object's own revision.
  virtual std::uint64_t ownRevision() const;
  // Moves on when the object is put among its parent's children (again, or at another place).
  std::uint64_t placed() const { return placed_; }

 private:
  content::Kind kind_;
  std::uint64_t placed_ = 0;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> attached_;
  DisplayObject* parent_ = nullptr;
  std::vector<std::shared_ptr<DisplayObject>> children_;
  std::uint64_t serial_ = nextSerial_++;  // unique for the run: objects are told apart by it
  static std::uint64_t nextSerial_;

 public:
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;
};

// What a clip needs of the runtime: making its per-state children and running state scripts.
class ClipHost {
 public:
  virtual ~ClipHost() = default;
  virtual std::shared_ptr<DisplayObject> makeChild(const content::ChildDef& def) = 0;
  virtual void runStateScript(Clip& clip, int state) = 0;
};

class Clip : public DisplayObject {
 public:
  Clip(ClipHost* host, const content::ClipClass* cls, content::Kind kind = content::Kind::Clip);
  Clip* asClip() override { return this; }

  const content::ClipClass* clipClass() const { return class_; }
  int state() const { return state_; }
  int totalStates() const;
  bool playing() const { return playing_; }

  // Puts the clip into state n. A request outside 1..N shows the nearest state and never
  // fails. The state the clip shows already changes nothing.
  void gotoAndStop(int n);
  void gotoAndPlay(int n);
  // Returns false when the class has no such label.
  bool gotoLabel(const std::string& label, bool play);
  void play() { playing_ = true; }
  void stop() { playing_ = false; }

  // One display tick: a playing clip shows its next state, after the last state state 1.
  void advance();

  // Enters the first state (children, script). Called once when the clip is made.
  void start(int firstState);

 private:
  std::uint64_t ownRevision() const override { return DisplayObject::ownRevision() + stateChanges_; }

 private:
  void enterState(int n);
  std::uint64_t stateChanges_ = 0;
  ClipHost* host_;
  const content::ClipClass* class_;
  int state_ = 0;  // 0 until started
  bool playing_ = false;
  std::vector<std::weak_ptr<DisplayObject>> stateChildren_;
};

class TextField : public DisplayObject {
 public:
  TextField() : DisplayObject(content::Kind::Text) {}
  Drawn<std::string> text;  // what the field says, without markup
  // The formatted runs when the text was set as HTML; empty for plain text.
  Drawn<std::vector<TextRun>> runs;
  void setHtml(std::string_view html) {
    runs = parseSimpleHtml(html);
    text = plainText(runs);
  }
  void setRuns(std::vector<TextRun> parsed) {
    runs = std::move(parsed);
    text = plainText(runs);
  }
  std::uint64_t ownRevision() const override { return DisplayObject::ownRevision() + text.changes() + runs.changes(); }
};

// Vector strokes: each line style starts a stroke; moves and lines extend the current one.
struct Stroke {
  double width = 1;
  std::uint32_t color = 0;  // 0xRRGGBB
  double alpha = 1;
  struct Step {
    bool move = false;  // false: a line from the previous point
    double x = 0, y = 0;
    bool operator==(const Step&) const = default;
  };
  std::vector<Step> steps;
  bool operator==(const Stroke&) const = default;
};

class Shape : public DisplayObject {
 public:
  Shape() : DisplayObject(content::Kind::Shape) {}
  Drawn<std::vector<Stroke>> strokes;
  void lineStyle(double width, std::uint32_t color, double alpha = 1);
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void clear() { strokes = std::vector<Stroke>{}; }
  std::uint64_t ownRevision() const override { return DisplayObject::ownRevision() + strokes.changes(); }
  // How many of the strokes' changes added to them (a pen, a point): when these are all its
  // changes since a frame, that frame's strokes are all still there as they were.
  std::uint64_t additions() const { return additions_; }

 private:
  std::uint64_t additions_ = 0;
};

// A count of changes that also moves the display revision on.
class Revision {
 public:
  Revision& operator++() {
    ++n_;
    DisplayRevision::bump();
    return *this;
  }
  operator std::uint64_t() const { return n_; }  // NOLINT: read as the count

 private:
  std::uint64_t n_ = 0;
};

// Premultiplied ARGB pixels, row by row. Whoever writes `argb` bumps `revision`, so the
// renderer knows to draw the frame again, or better says where with `changed`, so that it
// draws again only there.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
  Revision revision;

  struct Area {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // Bumps the revision for a change within AREA.
  void changed(const Area& area);
  // Where the pixels changed since revision SINCE, or nothing when that is not known (a
  // change that said nowhere, or one too long ago).
  std::optional<Area> changedSince(std::uint64_t since) const;

 private:
  static constexpr std::size_t kKept = 16;
  std::vector<std::pair<std::uint64_t, Area>> recent_;  // the revision each change made, and where
};

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<Pixels> px = nullptr);
  Drawn<std::shared_ptr<Pixels>> pixels;
  std::uint64_t ownRevision() const override { return DisplayObject::ownRevision() + pixels.changes(); }
};

}  // namespace lawha

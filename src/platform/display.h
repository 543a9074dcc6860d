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

class DisplayObject;

// A value that drawing reads, a member of the display object OWNER. Setting it to something
// new moves on the revision of its owner and of each object the owner is drawn in, so a
// renderer draws a tree again exactly when something it shows may have changed, and one
// stage's changes never make another's draw again. Setting what it holds changes nothing.
// It counts its own changes, so drawing tells which object changed by counts, never by
// comparing what they hold (a stroke of a thousand points).
template <class T>
class Drawn {
 public:
  explicit Drawn(DisplayObject* owner, T v = T{}) : owner_(owner), v_(std::move(v)) {}
  Drawn(const Drawn&) = delete;
  // Takes the other's value; the owner stays.
  Drawn& operator=(const Drawn& other) { return *this = other.v_; }
  Drawn& operator=(T v) {
    if (!(v == v_)) {
      v_ = std::move(v);
      touch();
    }
    return *this;
  }
  operator const T&() const { return v_; }  // NOLINT: read as the value it holds
  const T& value() const { return v_; }
  std::uint64_t changes() const { return changes_; }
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
    touch();
    return v_;
  }

 private:
  void touch();
  DisplayObject* owner_;
  T v_;
  std::uint64_t changes_ = 0;
};

class Clip;

class DisplayObject : public EventTarget, public std::enable_shared_from_this<DisplayObject> {
 public:
  explicit DisplayObject(content::Kind kind = content::Kind::Clip) : kind_(kind) {}
  ~DisplayObject() override;

  content::Kind kind() const { return kind_; }
  virtual Clip* asClip() { return nullptr; }

  Drawn<std::string> name{this};
  std::string cls;                   // the class it was made from, if any
  Drawn<std::string> caption{this};  // placeholder art text
  Drawn<double> x{this, 0}, y{this, 0};
  Drawn<double> scaleX{this, 1}, scaleY{this, 1};
  Drawn<double> rotation{this, 0};  // degrees, clockwise on screen, about the object's origin
  Drawn<double> width{this, 0}, height{this, 0};  // unscaled size, for hit-testing and drawing
  Drawn<double> alpha{this, 1};
  Drawn<bool> visible{this, true};
  bool pointerInput = true;  // false: neither it nor its children are hit
  Drawn<Tint> tint{this};
  bool tinted = false;  // a tint was ever applied
  // Drawn in this object's space, not shown itself: its alpha, pixel by pixel, is how much of
  // this object shows.
  // The mask's own changes are this object's: the mask is drawn in it.
  class Mask {
   public:
    explicit Mask(DisplayObject* owner) : owner_(owner) {}
    // A copy is the mask alone, drawn in nothing.
    Mask(const Mask& other) : owner_(nullptr), m_(other.m_) {}
    Mask& operator=(const Mask& other) { return *this = other.m_; }
    Mask& operator=(std::shared_ptr<DisplayObject> m);
    const std::shared_ptr<DisplayObject>& value() const { return m_; }
    operator const std::shared_ptr<DisplayObject>&() const { return m_; }  // NOLINT: read as the mask
    DisplayObject* operator->() const { return m_.get(); }
    explicit operator bool() const { return static_cast<bool>(m_); }
    friend bool operator==(const Mask& a, const std::shared_ptr<DisplayObject>& b) { return a.m_ == b; }
    std::uint64_t changes() const { return changes_; }  // as a drawn value's

   private:
    friend class DisplayObject;
    DisplayObject* owner_;
    std::shared_ptr<DisplayObject> m_;
    std::uint64_t changes_ = 0;
  };
  Mask mask{this};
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
  // Moves on with every change drawing reads, in this object or anything drawn in it.
  std::uint64_t revision() const { return revision_; }
  // Something drawing reads changed here: this object's revision moves on, and that of each
  // object it is drawn in.
  virtual void changed();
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
  DisplayObject* maskOf_ = nullptr;  // the object this one is the mask of
  std::uint64_t revision_ = 1;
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
  Drawn<std::string> text{this};  // what the field says, without markup
  // The formatted runs when the text was set as HTML; empty for plain text.
  Drawn<std::vector<TextRun>> runs{this};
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
  Drawn<std::vector<Stroke>> strokes{this};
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

// A count of changes that also moves on the revision of each bitmap showing what it counts.
class Revision {
 public:
  Revision& operator++();
  operator std::uint64_t() const { return n_; }  // NOLINT: read as the count
  // SHOWN (a bitmap's own token, gone with it) is told of every change from now on.
  void shownBy(const std::shared_ptr<DisplayObject*>& shown);

 private:
  std::uint64_t n_ = 0;
  std::vector<std::weak_ptr<DisplayObject*>> shownBy_;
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
  Drawn<std::shared_ptr<Pixels>> pixels{this};
  void changed() override;
  std::uint64_t ownRevision() const override { return DisplayObject::ownRevision() + pixels.changes(); }

 private:
  void watch();
  std::shared_ptr<DisplayObject*> token_ = std::make_shared<DisplayObject*>(this);
  const Pixels* watched_ = nullptr;
};

template <class T>
void Drawn<T>::touch() {
  ++changes_;
  owner_->changed();
}

}  // namespace lawha

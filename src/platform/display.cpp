// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lawha {

// Keeps the display tree and carries changes up it. Setting a drawn value, a mask, a child or a
// clip's state ends in changed(), which raises revisions up to the root and crosses from a
// parentless mask to the object it masks. Pixels, which several bitmaps may share, pass their
// changes on through tokens the bitmaps register. A clip that moves to another state drops the
// children of the old one and has its host make the new ones. Links to a parent or a masked object
// are raw pointers, so dropping a child or mask must also clear its link.
std::uint64_t DisplayObject::nextSerial_ = 1;

DisplayObject::~DisplayObject() {
  // A child held elsewhere may outlive this object, and its raw parent link would then dangle.
  for (auto& c : children_) c->parent_ = nullptr;
  if (mask.m_ && mask.m_->maskOf_ == this) mask.m_->maskOf_ = nullptr;
}

void DisplayObject::changed() {
  // Up through parents and the objects masked; a mask among its own owner's ancestors would
  // make a loop, so the walk is bounded.
  int steps = 0;
  for (DisplayObject* o = this; o && steps < 10000; ++steps) {
    ++o->revision_;
    o = o->parent_ ? o->parent_ : o->maskOf_;
  }
}

DisplayObject::Mask& DisplayObject::Mask::operator=(std::shared_ptr<DisplayObject> m) {
  if (m == m_) return *this;
  ++changes_;
  if (!owner_) {
    m_ = std::move(m);
    return *this;
  }
  // A mask given to two objects links back to the later one, so the link is cleared only while it
  // still points at this owner.
  if (m_ && m_->maskOf_ == owner_) m_->maskOf_ = nullptr;
  m_ = std::move(m);
  if (m_) m_->maskOf_ = owner_;
  owner_->changed();
  return *this;
}

Revision& Revision::operator++() {
  ++n_;
  std::erase_if(shownBy_, [](const std::weak_ptr<DisplayObject*>& w) { return w.expired(); });
  for (const auto& w : shownBy_)
    if (auto shown = w.lock()) (*shown)->changed();
  return *this;
}

void Revision::shownBy(const std::shared_ptr<DisplayObject*>& shown) { shownBy_.push_back(shown); }

void DisplayObject::setTint(std::uint32_t color, double strength) {
  // std::clamp hands NaN back unchanged, so it must become 0 first; infinities become 0 too, while
  // 1.5 is clamped to 1.
  if (!std::isfinite(strength)) strength = 0;
  tint = Tint{color & 0xFFFFFFu, std::clamp(strength, 0.0, 1.0)};
  tinted = true;
}

void DisplayObject::addChild(std::shared_ptr<DisplayObject> child) {
  addChildAt(std::move(child), children_.size());
}

void DisplayObject::addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index) {
  // Putting an object under its own descendant would close a loop that the walks through parent_
  // never leave, so such a call changes nothing.
  if (!child || child.get() == this || child->contains(this)) return;
  if (child->parent_) child->removeFromParent();
  child->parent_ = this;
  ++child->placed_;
  // The index counts places after the removal above: with children a, b, c, moving a to index 2
  // gives b, c, a.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  changed();
}

bool DisplayObject::removeChild(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return false;
  auto keep = *it;  // the caller may be a method of the child
  (*it)->parent_ = nullptr;
  children_.erase(it);
  changed();
  return true;
}

// Unless someone else holds a reference, the object may be destroyed by the time this returns.
void DisplayObject::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

std::shared_ptr<DisplayObject> DisplayObject::childByName(const std::string& childName) const {
  for (const auto& c : children_)
    if (c->name == childName) return c;
  return nullptr;
}

bool DisplayObject::contains(const DisplayObject* other) const {
  for (const DisplayObject* p = other; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

void DisplayObject::clearListenersDeep() {
  clearListeners();
  for (auto& c : children_) c->clearListenersDeep();
}

bool DisplayObject::shownInTree() const {
  for (const DisplayObject* p = this; p; p = p->parent_)
    if (!p->visible) return false;
  return true;
}

namespace {
// Turns a point about the origin; positive degrees turn clockwise, as y grows downward.
Point turned(Point p, double degrees) {
  if (degrees == 0 || !std::isfinite(degrees)) return p;
  const double r = degrees * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}
}  // namespace

// The root's own position, scale and rotation are left out, as the walk ends at the object without
// a parent. Each level scales, then turns, then shifts: at x 10, y 0, scale 2 and rotation 90, the
// point (3, 0) becomes (6, 0), (0, 6), then (10, 6).
Point DisplayObject::localToRoot(Point p) const {
  for (const DisplayObject* o = this; o && o->parent_; o = o->parent_) {
    Point q = turned({p.x * o->scaleX, p.y * o->scaleY}, o->rotation);
    p.x = o->x + q.x;
    p.y = o->y + q.y;
  }
  return p;
}

Point DisplayObject::rootToLocal(Point p) const {
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* o = this; o && o->parent_; o = o->parent_) chain.push_back(o);
  // Undoes localToRoot from the outermost level inward, with the steps of each level reversed. A
  // scale of 0 has no inverse, so that coordinate becomes 0.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const DisplayObject* o = *it;
    Point q = turned({p.x - o->x, p.y - o->y}, -o->rotation);
    p.x = o->scaleX != 0 ? q.x / o->scaleX : 0;
    p.y = o->scaleY != 0 ? q.y / o->scaleY : 0;
  }
  return p;
}

bool DisplayObject::hitLocal(Point local) const {
  // The far edges are outside: a width of 10 takes x from 0 up to but not including 10.
  return width > 0 && height > 0 && local.x >= 0 && local.y >= 0 && local.x < width && local.y < height;
}

Clip::Clip(ClipHost* host, const content::ClipClass* cls, content::Kind kind)
    : DisplayObject(kind), host_(host), class_(cls) {
  if (cls) {
    this->cls = cls->name;
    pointerInput = cls->pointerInput;
    width = cls->width;
    height = cls->height;
  }
}

int Clip::totalStates() const { return class_ ? std::max(1, class_->states) : 1; }

void Clip::start(int firstState) {
  if (state_ != 0) return;
  // Set before entering the state, so that a state script calling stop() has the last word.
  if (class_ && class_->autoplay) playing_ = true;
  enterState(std::clamp(firstState, 1, totalStates()));
}

void Clip::gotoAndStop(int n) {
  playing_ = false;
  enterState(std::clamp(n, 1, totalStates()));
}

void Clip::gotoAndPlay(int n) {
  playing_ = true;
  enterState(std::clamp(n, 1, totalStates()));
}

bool Clip::gotoLabel(const std::string& label, bool play) {
  if (!class_) return false;
  for (const auto& [n, l] : class_->labels) {
    if (l == label) {
      play ? gotoAndPlay(n) : gotoAndStop(n);
      return true;
    }
  }
  return false;
}

void Clip::advance() {
  if (!playing_ || state_ == 0) return;
  int total = totalStates();
  if (total <= 1) return;
  if (state_ >= total && class_ && !class_->loops) {
    playing_ = false;  // art that plays once ends on its last state
    return;
  }
  enterState(state_ >= total ? 1 : state_ + 1);
}

void Clip::enterState(int n) {
  if (n == state_) return;
  auto self = shared_from_this();  // a state script may remove this clip from the display
  for (auto& w : stateChildren_)
    if (auto c = w.lock()) {
      c->clearListenersDeep();
      removeChild(c.get());
    }
  stateChildren_.clear();
  state_ = n;
  ++stateChanges_;
  changed();
  if (!class_ || !host_) return;
  // Both ends of the range count: states 2 to 4 include 4. A child spanning two states is still
  // made anew on each move, so what was set on the old one is lost, and it lands above children
  // that scripts added.
  for (const auto& def : class_->children) {
    if (n < def.fromState || n > def.toState) continue;
    if (auto child = host_->makeChild(def)) {
      addChild(child);
      stateChildren_.push_back(child);
    }
  }
  // Runs last, with the state and its children in place, so the script may itself send the clip to
  // another state.
  if (std::find(class_->scriptStates.begin(), class_->scriptStates.end(), n) != class_->scriptStates.end())
    host_->runStateScript(*this, n);
}

// Each count only grows, so an equal sum means none of them moved.
std::uint64_t DisplayObject::ownRevision() const {
  return name.changes() + caption.changes() + x.changes() + y.changes() + scaleX.changes() + scaleY.changes() +
         rotation.changes() + width.changes() + height.changes() + alpha.changes() + visible.changes() +
         tint.changes() + mask.changes();
}

void Pixels::changed(const Area& area) {
  ++revision;
  if (recent_.size() == kKept) recent_.erase(recent_.begin());
  recent_.emplace_back(static_cast<std::uint64_t>(revision), area);
}

// Joins the kept areas into one rectangle. At revision 7 with SINCE 5, entries 7 and 6 are needed:
// areas (2, 2, 4, 4) and (10, 0, 2, 2) give (2, 0, 10, 6). A bare ++revision leaves a gap in the
// numbers, and the answer is then unknown.
std::optional<Pixels::Area> Pixels::changedSince(std::uint64_t since) const {
  const std::uint64_t now = revision;
  if (now == since) return Area{};
  // Every change after SINCE must be one of those kept, each the one after the other.
  std::uint64_t next = now;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  for (auto it = recent_.rbegin(); it != recent_.rend() && next > since; ++it, --next) {
    if (it->first != next) return std::nullopt;
    const Area& a = it->second;
    // An empty area adds nothing to the rectangle, but its revision still counts in the unbroken
    // run.
    if (a.width <= 0 || a.height <= 0) continue;
    if (!any) {
      x0 = a.x, y0 = a.y, x1 = a.x + a.width, y1 = a.y + a.height;
      any = true;
    } else {
      x0 = std::min(x0, a.x), y0 = std::min(y0, a.y), x1 = std::max(x1, a.x + a.width), y1 = std::max(y1, a.y + a.height);
    }
  }
  // The kept entries ran out before reaching SINCE, or SINCE is ahead of the present revision.
  if (next != since) return std::nullopt;
  return Area{x0, y0, x1 - x0, y1 - y0};
}

void Shape::lineStyle(double w, std::uint32_t color, double a) {
  ++additions_;
  strokes.edit().push_back({.width = w, .color = color & 0xFFFFFFu, .alpha = a});
}

// Raises additions_ and the strokes' change count by one each, as lineStyle and lineTo do;
// clearing existing strokes raises only the latter, which tells the two cases apart. Without a
// lineStyle first, the default stroke is used.
void Shape::moveTo(double px, double py) {
  ++additions_;
  auto& all = strokes.edit();
  if (all.empty()) all.emplace_back();
  all.back().steps.push_back({true, px, py});
}

void Shape::lineTo(double px, double py) {
  ++additions_;
  auto& all = strokes.edit();
  if (all.empty()) all.emplace_back();
  all.back().steps.push_back({false, px, py});
}

Bitmap::Bitmap(std::shared_ptr<Pixels> px) : DisplayObject(content::Kind::Bitmap), pixels(this, std::move(px)) {
  if (pixels) {
    width = pixels->width;
    height = pixels->height;
  }
  // Setting the size calls changed() only if it differs from 0, so pixels of size 0 by 0 would
  // otherwise go unwatched.
  watch();
}

void Bitmap::changed() {
  watch();  // the pixels may be new
  DisplayObject::changed();
}

void Bitmap::watch() {
  // Revision calls changed() while looping over its tokens; registering again there would grow the
  // list under that loop.
  if (pixels.value().get() == watched_) return;
  watched_ = pixels.value().get();
  if (pixels.value()) pixels.value()->revision.shownBy(token_);
}

}  // namespace lawha

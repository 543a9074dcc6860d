// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/control.h"

namespace lawha {

// Forwards calls to a display object held by weak reference, locking it anew for each call, so a
// Ctl never keeps its object alive. Most methods go through with() or query(), whose lambdas run
// before the method returns and may therefore capture arguments by reference. Clip and text
// methods also cast, and treat an object of another kind like a missing one.
Clip* Ctl::clip() const {
  auto o = obj_.lock();
  return o ? o->asClip() : nullptr;  // the stage owns it; valid while it is shown
}

Ctl Ctl::child(const std::string& name) const {
  // The child is held weakly too, so something else must own it. An absent parent yields an empty
  // Ctl, which keeps chained calls harmless.
  return query([&](DisplayObject& o) { return Ctl(o.childByName(name)); }, Ctl());
}

void Ctl::setVisible(bool v) const {
  with([&](DisplayObject& o) { o.visible = v; });
}
bool Ctl::visible() const {
  return query([](DisplayObject& o) { return o.visible.value(); }, false);
}
void Ctl::setPosition(double x, double y) const {
  with([&](DisplayObject& o) {
    o.x = x;
    o.y = y;
  });
}
void Ctl::setX(double x) const {
  with([&](DisplayObject& o) { o.x = x; });
}
void Ctl::setY(double y) const {
  with([&](DisplayObject& o) { o.y = y; });
}
double Ctl::x() const {
  return query([](DisplayObject& o) { return o.x.value(); }, 0.0);
}
double Ctl::y() const {
  return query([](DisplayObject& o) { return o.y.value(); }, 0.0);
}
void Ctl::setScale(double sx, double sy) const {
  with([&](DisplayObject& o) {
    o.scaleX = sx;
    o.scaleY = sy;
  });
}
double Ctl::scaleX() const {
  // Absent objects report 1, the neutral scale, where a position reports 0.
  return query([](DisplayObject& o) { return o.scaleX.value(); }, 1.0);
}
double Ctl::scaleY() const {
  return query([](DisplayObject& o) { return o.scaleY.value(); }, 1.0);
}
void Ctl::setAlpha(double a) const {
  with([&](DisplayObject& o) { o.alpha = a; });
}
void Ctl::setPointerInput(bool on) const {
  with([&](DisplayObject& o) { o.pointerInput = on; });
}
void Ctl::setTint(std::uint32_t color, double strength) const {
  with([&](DisplayObject& o) { o.setTint(color, strength); });
}

int Ctl::state() const {
  return query<Clip>([](Clip& c) { return c.state(); }, 0);
}
void Ctl::gotoAndStop(int n) const {
  with<Clip>([&](Clip& c) { c.gotoAndStop(n); });
}
void Ctl::gotoAndPlay(int n) const {
  with<Clip>([&](Clip& c) { c.gotoAndPlay(n); });
}
void Ctl::gotoLabel(const std::string& label, bool play) const {
  with<Clip>([&](Clip& c) { c.gotoLabel(label, play); });
}
void Ctl::play() const {
  with<Clip>([](Clip& c) { c.play(); });
}
void Ctl::stop() const {
  with<Clip>([](Clip& c) { c.stop(); });
}

void Ctl::setText(const std::string& text) const {
  with<TextField>([&](TextField& field) {
    field.text = text;
    // Runs set for the earlier text are emptied along with it.
    field.runs = std::vector<TextRun>{};
  });
}
std::string Ctl::text() const {
  return query<TextField>([](TextField& field) { return field.text.value(); }, std::string());
}

void Ctl::on(EventType type, const std::string& id, Handler handler) const {
  // Without an object the handler is discarded, not kept for later.
  with([&](DisplayObject& o) { o.addListener(type, id, std::move(handler)); });
}
void Ctl::off(EventType type, const std::string& id) const {
  with([&](DisplayObject& o) { o.removeListener(type, id); });
}
bool Ctl::has(EventType type, const std::string& id) const {
  return query([&](DisplayObject& o) { return o.hasListener(type, id); }, false);
}

void Ctl::removeFromParent() const {
  // The lock in with() keeps the object alive until the removal returns, even if its parent held
  // the last owning reference.
  with([](DisplayObject& o) { o.removeFromParent(); });
}
bool Ctl::onDisplay() const {
  // Only the direct parent is looked at, so a child of a detached container still gives true.
  return query([](DisplayObject& o) { return o.parent() != nullptr; }, false);
}

}  // namespace lawha

#include "platform/control.h"

namespace lawha {

Clip* Ctl::clip() const {
  auto o = obj_.lock();
  return o ? o->asClip() : nullptr;  // the stage owns it; valid while it is shown
}

Ctl Ctl::child(const std::string& name) const {
  auto o = obj_.lock();
  return o ? Ctl(o->childByName(name)) : Ctl();
}

void Ctl::setVisible(bool v) const {
  if (auto o = obj_.lock()) o->visible = v;
}
bool Ctl::visible() const {
  auto o = obj_.lock();
  return o && o->visible;
}
void Ctl::setPosition(double x, double y) const {
  if (auto o = obj_.lock()) {
    o->x = x;
    o->y = y;
  }
}
void Ctl::setX(double x) const {
  if (auto o = obj_.lock()) o->x = x;
}
void Ctl::setY(double y) const {
  if (auto o = obj_.lock()) o->y = y;
}
double Ctl::x() const {
  auto o = obj_.lock();
  return o ? o->x : 0;
}
double Ctl::y() const {
  auto o = obj_.lock();
  return o ? o->y : 0;
}
void Ctl::setScale(double sx, double sy) const {
  if (auto o = obj_.lock()) {
    o->scaleX = sx;
    o->scaleY = sy;
  }
}
double Ctl::scaleX() const {
  auto o = obj_.lock();
  return o ? o->scaleX : 1;
}
double Ctl::scaleY() const {
  auto o = obj_.lock();
  return o ? o->scaleY : 1;
}
void Ctl::setAlpha(double a) const {
  if (auto o = obj_.lock()) o->alpha = a;
}
void Ctl::setPointerInput(bool on) const {
  if (auto o = obj_.lock()) o->pointerInput = on;
}
void Ctl::setTint(std::uint32_t color, double strength) const {
  if (auto o = obj_.lock()) o->setTint(color, strength);
}

int Ctl::state() const {
  auto o = obj_.lock();
  Clip* c = o ? o->asClip() : nullptr;
  return c ? c->state() : 0;
}
void Ctl::gotoAndStop(int n) const {
  auto o = obj_.lock();
  if (Clip* c = o ? o->asClip() : nullptr) c->gotoAndStop(n);
}
void Ctl::gotoAndPlay(int n) const {
  auto o = obj_.lock();
  if (Clip* c = o ? o->asClip() : nullptr) c->gotoAndPlay(n);
}
void Ctl::gotoLabel(const std::string& label, bool play) const {
  auto o = obj_.lock();
  if (Clip* c = o ? o->asClip() : nullptr) c->gotoLabel(label, play);
}
void Ctl::play() const {
  auto o = obj_.lock();
  if (Clip* c = o ? o->asClip() : nullptr) c->play();
}
void Ctl::stop() const {
  auto o = obj_.lock();
  if (Clip* c = o ? o->asClip() : nullptr) c->stop();
}

void Ctl::setText(const std::string& text) const {
  auto o = obj_.lock();
  if (o && o->kind() == content::Kind::Text) {
    auto& field = static_cast<TextField&>(*o);
    field.text = text;
    field.runs.clear();
  }
}
std::string Ctl::text() const {
  auto o = obj_.lock();
  if (o && o->kind() == content::Kind::Text) return static_cast<TextField&>(*o).text;
  return {};
}

void Ctl::on(EventType type, const std::string& id, Handler handler) const {
  if (auto o = obj_.lock()) o->addListener(type, id, std::move(handler));
}
void Ctl::off(EventType type, const std::string& id) const {
  if (auto o = obj_.lock()) o->removeListener(type, id);
}
bool Ctl::has(EventType type, const std::string& id) const {
  auto o = obj_.lock();
  return o && o->hasListener(type, id);
}

void Ctl::removeFromParent() const {
  if (auto o = obj_.lock()) o->removeFromParent();
}
bool Ctl::onDisplay() const {
  auto o = obj_.lock();
  return o && o->parent() != nullptr;
}

}  // namespace lawha

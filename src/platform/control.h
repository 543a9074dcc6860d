// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reference to a control or clip that behaves as a null object: when the control is not on
// the screen shown (or is gone), every operation does nothing and every query gives a default.

#include <memory>
#include <string>
#include <type_traits>

#include "platform/display.h"

namespace lawha {

class Ctl {
 public:
  Ctl() = default;
  explicit Ctl(const std::shared_ptr<DisplayObject>& obj) : obj_(obj) {}

  std::shared_ptr<DisplayObject> lock() const { return obj_.lock(); }
  explicit operator bool() const { return !obj_.expired(); }

  // The object as a T (a Clip, a TextField, a Shape, a Bitmap), or null when it is gone or
  // of another kind.
  template <class T = DisplayObject>
  std::shared_ptr<T> as() const {
    if constexpr (std::is_same_v<T, DisplayObject>)
      return obj_.lock();
    else
      return std::dynamic_pointer_cast<T>(obj_.lock());
  }
  // Runs f on the object as a T when there is one; otherwise does nothing.
  template <class T = DisplayObject, class F>
  void with(F&& f) const {
    if (auto o = as<T>()) f(*o);
  }
  // f's answer on the object as a T, or `otherwise`.
  template <class T = DisplayObject, class F, class R>
  R query(F&& f, R otherwise) const {
    auto o = as<T>();
    return o ? static_cast<R>(f(*o)) : otherwise;
  }

  Clip* clip() const;
  Ctl child(const std::string& name) const;

  void setVisible(bool v) const;
  bool visible() const;
  void setPosition(double x, double y) const;
  void setX(double x) const;
  void setY(double y) const;
  double x() const;
  double y() const;
  void setScale(double sx, double sy) const;
  double scaleX() const;
  double scaleY() const;
  void setAlpha(double a) const;
  void setPointerInput(bool on) const;
  void setTint(std::uint32_t color, double strength) const;

  // Clip states; 0 from state() when absent or not a clip.
  int state() const;
  void gotoAndStop(int n) const;
  void gotoAndPlay(int n) const;
  void gotoLabel(const std::string& label, bool play) const;
  void play() const;
  void stop() const;

  void setText(const std::string& text) const;
  std::string text() const;

  void on(EventType type, const std::string& id, Handler handler) const;
  void off(EventType type, const std::string& id) const;
  bool has(EventType type, const std::string& id) const;

  void removeFromParent() const;
  bool onDisplay() const;  // attached under some parent

 private:
  std::weak_ptr<DisplayObject> obj_;
};

}  // namespace lawha

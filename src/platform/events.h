// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Events of the display runtime and the listener registry that every target shares.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lawha {

enum class EventType {
  Click,
  PointerDown,
  PointerUp,
  PointerMove,
  RollOut,
  RollOver,
  PointerLeave,  // the pointer left the display (not a control); only display-wide listeners hear it
  PointerEnter,  // the pointer came back onto the display
  Tick,
  KeyDown,
  SoundComplete,
};

// The name used in traces and listener listings.
std::string_view eventName(EventType type);

enum class Key { Back, Menu, Other };

class EventTarget;

struct Event {
  EventType type = EventType::Click;
  EventTarget* target = nullptr;         // where the event arose (the hit object)
  EventTarget* currentTarget = nullptr;  // whose listeners run now
  double rootX = 0;                      // pointer position in root coordinates
  double rootY = 0;
  Key key = Key::Other;
  bool defaultPrevented = false;
  bool stopped = false;  // no further listener, here or elsewhere, hears the event
  void preventDefault() { defaultPrevented = true; }
  void stopImmediatePropagation() { stopped = true; }
};

using Handler = std::function<void(Event&)>;

// A fresh id for a handler made at run time (a closure), so two closures never share one.
std::string uniqueHandlerId(std::string_view hint);

// Listeners keyed by (event, handler id) on this target. Adding a registered handler again
// changes nothing; handlers run in the order first added; a handler removed while an event
// is dispatched does not run afterwards in that dispatch.
class EventTarget {
 public:
  EventTarget() = default;
  EventTarget(const EventTarget&) = delete;
  EventTarget& operator=(const EventTarget&) = delete;
  virtual ~EventTarget() { clearListeners(); }

  // Returns false when the handler was already registered (and leaves it as it was).
  bool addListener(EventType type, std::string id, Handler handler);
  bool removeListener(EventType type, std::string_view id);
  bool hasListener(EventType type, std::string_view id) const;
  bool hasListeners(EventType type) const;
  void clearListeners();
  std::vector<std::pair<EventType, std::string>> listeners() const;

  // Runs this target's handlers of the event type; returns how many ran.
  int dispatch(Event& event);

 private:
  struct Entry {
    EventType type;
    std::string id;
    Handler handler;
    bool active = true;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace lawha

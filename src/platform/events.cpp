// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/events.h"

#include <algorithm>
#include <atomic>

namespace lawha {

// Keeps each target's handlers in one list, in the order added, and runs those that match an
// event's type. A handler is known by its type and id together, since function objects cannot be
// compared. Entries are shared, so the snapshot taken by a dispatch keeps a removed handler alive
// while it may still be running. Removal therefore also clears the entry's active flag, which
// dispatch checks just before each call.
std::string_view eventName(EventType type) {
  switch (type) {
    case EventType::Click: return "click";
    case EventType::PointerDown: return "pointer-down";
    case EventType::PointerUp: return "pointer-up";
    case EventType::PointerMove: return "pointer-move";
    case EventType::RollOut: return "roll-out";
    case EventType::RollOver: return "roll-over";
    case EventType::PointerLeave: return "pointer-leave";
    case EventType::PointerEnter: return "pointer-enter";
    case EventType::Tick: return "tick";
    case EventType::KeyDown: return "key-down";
    case EventType::SoundComplete: return "sound-complete";
  }
  return "?";
}

// One atomic counter serves all hints, so the number alone tells two ids apart: hints "a" and "b"
// give "a#1" and "b#2" when asked for first.
std::string uniqueHandlerId(std::string_view hint) {
  static std::atomic<unsigned long long> next{1};
  return std::string(hint) + "#" + std::to_string(next++);
}

bool EventTarget::addListener(EventType type, std::string id, Handler handler) {
  if (hasListener(type, id)) return false;
  entries_.push_back(std::make_shared<Entry>(Entry{type, std::move(id), std::move(handler), true}));
  return true;
}

bool EventTarget::removeListener(EventType type, std::string_view id) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const auto& e) { return e->type == type && e->id == id; });
  if (it == entries_.end()) return false;
  (*it)->active = false;
  // Erasing alone would not stop a dispatch under way, whose snapshot still holds the entry; the
  // flag cleared above does.
  entries_.erase(it);
  return true;
}

bool EventTarget::hasListener(EventType type, std::string_view id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->type == type && e->id == id; });
}

bool EventTarget::hasListeners(EventType type) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->type == type; });
}

// Flags every entry before letting go of it, so a dispatch under way skips the rest, even when one
// of its handlers destroys this target.
void EventTarget::clearListeners() {
  for (auto& e : entries_) e->active = false;
  entries_.clear();
}

std::vector<std::pair<EventType, std::string>> EventTarget::listeners() const {
  std::vector<std::pair<EventType, std::string>> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.emplace_back(e->type, e->id);
  return out;
}

int EventTarget::dispatch(Event& event) {
  // Work on a snapshot: handlers may add or remove listeners, or move the screen away.
  std::vector<std::shared_ptr<Entry>> snapshot;
  for (const auto& e : entries_)
    if (e->type == event.type) snapshot.push_back(e);
  int ran = 0;
  for (const auto& e : snapshot) {
    // Checked before the first handler too: an event already stopped at another target runs
    // nothing here and returns 0.
    if (event.stopped) break;
    if (!e->active) continue;
    // Set again for each handler, since the one before may have dispatched the same event on
    // another target.
    event.currentTarget = this;
    e->handler(event);
    ++ran;
  }
  return ran;
}

}  // namespace lawha

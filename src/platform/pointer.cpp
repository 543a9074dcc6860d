// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer routing: the hit test, down, up and click on one target, roll-over and roll-out,
// bubbling from the target up through its parents to the display.

#include <algorithm>
#include <functional>

#include "platform/stage.h"

namespace lawha {

std::shared_ptr<DisplayObject> Stage::hitTest(double rootX, double rootY) const {
  // Depth first from the top-most child; the deepest object under the point wins.
  std::function<std::shared_ptr<DisplayObject>(const std::shared_ptr<DisplayObject>&)> visit =
      [&](const std::shared_ptr<DisplayObject>& o) -> std::shared_ptr<DisplayObject> {
    if (!o->visible || !o->pointerInput) return nullptr;
    const auto& ch = o->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it)
      if (auto hit = visit(*it)) return hit;
    if (o != root_ && o->hitLocal(o->rootToLocal({rootX, rootY}))) return o;
    return nullptr;
  };
  return visit(root_);
}

void Stage::dispatchBubbling(const std::shared_ptr<DisplayObject>& target, Event& e) {
  std::vector<std::shared_ptr<DisplayObject>> chain;
  for (DisplayObject* o = target.get(); o && o != root_.get(); o = o->parent()) chain.push_back(o->shared_from_this());
  e.target = target.get();
  for (auto& o : chain) {
    // A handler may have moved the screen away: a control that left no longer hears the event.
    if (o != target && !o->contains(target.get())) break;
    o->dispatch(e);
    if (e.stopped) return;
  }
  display_.dispatch(e);
}

void Stage::pointerOn(const std::shared_ptr<DisplayObject>& obj, EventType type) {
  Point at = obj ? obj->localToRoot({obj->width / 2, obj->height / 2}) : Point{};
  Event e;
  e.type = type;
  e.rootX = at.x;
  e.rootY = at.y;
  if (type == EventType::PointerDown) downTarget_ = obj;
  if (obj)
    dispatchBubbling(obj, e);
  else
    display_.dispatch(e);
}

void Stage::tap(const std::shared_ptr<DisplayObject>& obj) {
  if (!obj) return;
  pointerOn(obj, EventType::PointerDown);
  pointerOn(obj, EventType::PointerUp);
  // The down or up handler may have moved the screen away from the control.
  if (root_->contains(obj.get()) && downTarget_.lock() == obj) pointerOn(obj, EventType::Click);
  downTarget_.reset();
}

// Roll-out for what the pointer left, roll-over for what it entered.
void Stage::rollOverAndOut(const std::shared_ptr<DisplayObject>& hit, const Event& e) {
  std::vector<std::shared_ptr<DisplayObject>> now;
  for (DisplayObject* o = hit.get(); o && o != root_.get(); o = o->parent()) now.push_back(o->shared_from_this());
  auto inNow = [&](const std::shared_ptr<DisplayObject>& o) { return std::find(now.begin(), now.end(), o) != now.end(); };
  std::vector<std::shared_ptr<DisplayObject>> before;
  for (auto& w : overChain_)
    if (auto o = w.lock()) before.push_back(o);
  auto send = [&](const std::shared_ptr<DisplayObject>& o, EventType type) {
    Event ev = e;
    ev.type = type;
    ev.target = o.get();
    o->dispatch(ev);
    display_.dispatch(ev);
  };
  for (auto& o : before)
    if (!inNow(o)) send(o, EventType::RollOut);
  for (auto& o : now)
    if (std::find(before.begin(), before.end(), o) == before.end()) send(o, EventType::RollOver);
  overChain_.assign(now.begin(), now.end());
}

void Stage::pointer(EventType type, double rootX, double rootY) {
  Event e;
  e.type = type;
  e.rootX = rootX;
  e.rootY = rootY;
  if (type == EventType::PointerLeave || type == EventType::PointerEnter) {
    // The display itself was left or entered: no control under the pointer hears it as such,
    // but whatever the pointer was over it has left too (a board at the display's edge).
    if (type == EventType::PointerLeave) rollOverAndOut(nullptr, e);
    e.target = &display_;
    display_.dispatch(e);
    return;
  }
  auto hit = hitTest(rootX, rootY);

  // A finger that lands is over what it lands on, though no move brought it there.
  if (type == EventType::PointerMove || type == EventType::PointerDown) rollOverAndOut(hit, e);

  if (hit) {
    dispatchBubbling(hit, e);
  } else {
    e.target = &display_;
    display_.dispatch(e);
  }

  if (type == EventType::PointerDown) downTarget_ = hit;
  if (type == EventType::PointerUp) {
    auto down = downTarget_.lock();
    downTarget_.reset();
    if (hit && down == hit && root_->contains(hit.get())) {
      Event click = e;
      click.type = EventType::Click;
      dispatchBubbling(hit, click);
    }
  }
}

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/style.h"

namespace lawha::lessons {

// Keeps the style buttons and the lesson's figure in step with one stored style. A tap goes
// through choose(), which stores the style and shows it; the tick goes through apply(), which
// reads it back. Both end in show(), and without an open store the tick changes nothing.
void PictureStyle::openStore() {
  handle_ = root_.services.storage->open("Rapor1");
  if (!handle_) return;
  auto v = handle_->get("style");
  if (!v || v->empty()) handle_->set("style", "Animal");
}

void PictureStyle::wireButtons() {
  for (int i = 0; i < 3; ++i)
    root_.ctl(kButtons[static_cast<std::size_t>(i)])
        .on(EventType::Click, lesson_.handlers[static_cast<std::size_t>(i)], [this, i](Event&) { choose(i); });
}

void PictureStyle::startTick() {
  root_.stage.addSceneListener(EventType::Tick, lesson_.tick, [this](Event&) { apply(); });
  root_.stage.markSteadyTick(lesson_.tick);  // it shows the stored style, which only a tap changes
}

void PictureStyle::stopTick() { root_.stage.display().removeListener(EventType::Tick, lesson_.tick); }

void PictureStyle::choose(int index) {
  // Without a store the tap still shows its style, but nothing keeps it.
  if (handle_) {
    handle_->set("style", kStyles[static_cast<std::size_t>(index)]);
    handle_->flush();  // the value in memory governs the run whether or not the write succeeds
  }
  show(index);
}

void PictureStyle::apply() {
  auto v = handle_ ? handle_->get("style") : std::nullopt;
  if (!v) return;
  // A stored value that matches none of the three leaves the buttons and figure as they are.
  for (int i = 0; i < 3; ++i)
    if (*v == kStyles[static_cast<std::size_t>(i)]) return show(i);
}

void PictureStyle::show(int index) {
  for (int i = 0; i < 3; ++i) root_.ctl(kButtons[static_cast<std::size_t>(i)]).gotoAndStop(i == index ? 2 : 1);
  // Figure states start one later than the index suggests because state 1 is blank: Plant, index
  // 1, is state 3.
  root_.ctl(lesson_.figure).gotoAndStop(index + 2);
}

}  // namespace lawha::lessons

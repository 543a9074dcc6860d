// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless_sound.h"

#include <algorithm>

namespace lawha {

// Plays sounds as list entries with an end time on the virtual clock. Once the clock has advanced,
// update() passes the due entries to finish(), which drops them at once and posts their
// completion, so listeners hear it only when the loop next runs.
SoundHandle HeadlessSound::play(const std::string& cls) {
  const auto* def = content_.sound(cls);
  // A sound missing from the catalogue lasts one second: started at tick 0, it ends at tick 30.
  double seconds = def ? def->seconds : 1.0;
  auto handle = std::make_shared<SoundChannel>(cls);
  playing_.push_back({handle, clock_.now() + seconds});
  trace_.line("sound play " + cls);
  return handle;
}

void HeadlessSound::stopAll() {
  trace_.line("sound stop-all");
  for (auto& p : playing_) p.handle->setPlaying(false);
  playing_.clear();
  ++generation_;  // completions already queued are now stale
}

int HeadlessSound::playingCount() const { return static_cast<int>(playing_.size()); }

void HeadlessSound::update() {
  double now = clock_.now();
  std::vector<SoundHandle> done;
  // Due sounds are gathered first because finish() erases from playing_, which would break this
  // iteration.
  for (auto& p : playing_)
    if (p.endsAt <= now + 1e-9) done.push_back(p.handle);
  for (auto& h : done) finish(h);
}

bool HeadlessSound::endNow() {
  auto h = newestPlaying();
  if (!h) return false;
  finish(h);
  return true;
}

// play() appends and finish() keeps the order, so the last entry is the newest.
SoundHandle HeadlessSound::newestPlaying() const {
  return playing_.empty() ? nullptr : playing_.back().handle;
}

// `handle` must not refer to an element of playing_, since the erase would change it; the callers
// pass copies of their own.
void HeadlessSound::finish(const SoundHandle& handle) {
  playing_.erase(std::remove_if(playing_.begin(), playing_.end(),
                                [&](const Playing& p) { return p.handle == handle; }),
                 playing_.end());
  handle->setPlaying(false);
  // Copied into the task: a completion queued at generation 0 finds 1 after a stopAll() and does
  // nothing.
  auto gen = generation_;
  loop_.post([this, handle, gen] {
    if (gen != generation_) return;  // stopped before its end was delivered
    trace_.line("sound end " + handle->cls());
    Event e;
    e.type = EventType::SoundComplete;
    e.target = handle.get();
    handle->dispatch(e);
  });
}

}  // namespace lawha

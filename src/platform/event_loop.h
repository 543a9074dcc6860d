// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one thread's queue: sound, download and advert events wait here and are delivered
// between ticks, each to its end before the next.

#include <deque>
#include <functional>

namespace lawha {

class EventLoop {
 public:
  void post(std::function<void()> task) { queue_.push_back(std::move(task)); }
  bool empty() const { return queue_.empty(); }
  // Delivers everything queued, including what delivery itself posts; returns how many ran.
  int runPending();

 private:
  std::deque<std::function<void()>> queue_;
};

// Virtual time for headless runs; the front end advances it from the wall clock.
class Clock {
 public:
  static constexpr int kTicksPerSecond = 30;
  double now() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  long long ticks() const { return ticks_; }
  void advanceTick() { ++ticks_; }

 private:
  long long ticks_ = 0;
};

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/event_loop.h"

namespace lawha {

int EventLoop::runPending() {
  int ran = 0;
  // A bound keeps a handler that re-posts itself forever from hanging the loop.
  constexpr int kMaxPerRun = 100000;
  while (!queue_.empty() && ran < kMaxPerRun) {
    auto task = std::move(queue_.front());
    queue_.pop_front();
    task();
    ++ran;
  }
  return ran;
}

}  // namespace lawha

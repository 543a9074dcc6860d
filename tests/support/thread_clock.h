// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CPU time the calling thread has used: what a tick costs the loop's thread itself,
// whatever else a busy machine runs meanwhile.

#include <time.h>

#include <chrono>

namespace lawha::test {

inline std::chrono::nanoseconds threadCpuTime() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

}  // namespace lawha::test

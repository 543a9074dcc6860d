// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mixer on virtual time: each sound lasts its catalogue duration and ends on the tick that
// reaches its end; its completion is delivered through the event loop.

#include <vector>

#include "content/content.h"
#include "platform/event_loop.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace lawha {

class HeadlessSound : public SoundService {
 public:
  HeadlessSound(EventLoop& loop, const Clock& clock, const content::Content& content, Trace& trace)
      : loop_(loop), clock_(clock), content_(content), trace_(trace) {}

  SoundHandle play(const std::string& cls) override;
  void stopAll() override;
  int playingCount() const override;

  // Ends the sounds whose time is up; called after each tick.
  void update();
  // The newest playing sound ends now, as if it had played to its end. False if none plays.
  bool endNow();
  SoundHandle newestPlaying() const;

 private:
  struct Playing {
    SoundHandle handle;
    double endsAt;
  };
  void finish(const SoundHandle& handle);

  EventLoop& loop_;
  const Clock& clock_;
  const content::Content& content_;
  Trace& trace_;
  std::vector<Playing> playing_;
  unsigned long long generation_ = 0;
};

}  // namespace lawha

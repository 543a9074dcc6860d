// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mixer on virtual time: each sound lasts its catalogue duration and ends on the tick that
// reaches its end; its completion is delivered through the event loop. Where each sound would
// play from is looked up as the window does, but never read: a run's timing is the catalogue's.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/content.h"
#include "platform/event_loop.h"
#include "platform/sound.h"
#include "platform/sound_source.h"
#include "platform/trace.h"

namespace lawha {

class HeadlessSound : public SoundService {
 public:
  HeadlessSound(EventLoop& loop, const Clock& clock, const content::Content& content, Trace& trace)
      : loop_(loop), clock_(clock), content_(content), trace_(trace), finder_(std::make_unique<SoundFinder>(content, SoundPlaces{})) {}

  SoundHandle play(const std::string& cls) override;
  void stopAll() override;
  int playingCount() const override;

  // Ends the sounds whose time is up; called after each tick.
  void update();
  // The newest playing sound ends now, as if it had played to its end. False if none plays.
  bool endNow();
  SoundHandle newestPlaying() const;

  // Where sounds are looked for; until this is called, nowhere: every sound is a tone.
  void usePlaces(SoundPlaces places) { finder_ = std::make_unique<SoundFinder>(content_, std::move(places)); }
  // What `cls` is made of, as the window would play it (SoundFinder::describe).
  std::optional<std::string> describe(const std::string& cls) { return finder_->describe(cls); }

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
  std::unique_ptr<SoundFinder> finder_;
  std::vector<Playing> playing_;
  unsigned long long generation_ = 0;
};

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound playback of library sounds by class name, with stop-all and sound-complete.

#include <memory>
#include <string>

#include "platform/events.h"

namespace lawha {

// A playing (or finished) sound. Sound-complete listeners go on it.
class SoundChannel : public EventTarget {
 public:
  explicit SoundChannel(std::string cls) : cls_(std::move(cls)) {}
  const std::string& cls() const { return cls_; }
  bool playing() const { return playing_; }
  void setPlaying(bool p) { playing_ = p; }

 private:
  std::string cls_;
  bool playing_ = true;
};

using SoundHandle = std::shared_ptr<SoundChannel>;

class SoundService {
 public:
  virtual ~SoundService() = default;
  // Starts the library sound. Stopping other sounds first is the caller's business.
  virtual SoundHandle play(const std::string& cls) = 0;
  // Ends every playing sound; none of them, nor any whose end is already queued, reports completion.
  virtual void stopAll() = 0;
  virtual int playingCount() const = 0;
};

// Where no sound is given: every sound is silent and never reports completion.
class NullSound : public SoundService {
 public:
  SoundHandle play(const std::string& cls) override {
    auto h = std::make_shared<SoundChannel>(cls);
    h->setPlaying(false);
    return h;
  }
  void stopAll() override {}
  int playingCount() const override { return 0; }
};

}  // namespace lawha

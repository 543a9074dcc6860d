// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Library sounds through SDL_mixer. A sound plays from the first file its `SoundFinder` finds
// that can be read (a file of the asset folder, a recording, a voice made at build time) and
// lasts as long as that file, else from a tone made for its class (a pitch of its own, the
// catalogue's duration). Ends come from the audio thread and reach the app through the event
// loop; a stopped sound never reports its end.

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <thread>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/content.h"
#include "platform/debug_output.h"
#include "platform/event_loop.h"
#include "platform/sound.h"
#include "platform/sound_source.h"

struct Mix_Chunk;

namespace lawha::frontend {

class MixerSound : public SoundService {
 public:
  MixerSound(EventLoop& loop, const content::Content& content, SoundPlaces places);
  ~MixerSound() override;
  MixerSound(const MixerSound&) = delete;
  MixerSound& operator=(const MixerSound&) = delete;

  // Opens the audio device. Without one, sounds still end on time, silently.
  bool open();
  // Closes the device while nothing plays: its thread mixes silence many times a second, which
  // would keep a still app busy. The next sound opens it again. False when a sound plays.
  bool rest();
  bool deviceOpen() const { return open_; }

  SoundHandle play(const std::string& cls) override;
  void stopAll() override;
  int playingCount() const override;

  // Delivers the ends the audio thread reported; called once a tick.
  void update();

  // The sound's length in seconds, as it will play (once its file is decoded).
  double seconds(const std::string& cls);

  // What `cls` is made of (SoundFinder::describe), the same lookup as the headless sound's.
  std::optional<std::string> describe(const std::string& cls) { return finder_.describe(cls); }

  // Where a sound file that cannot be played says why; none when unset.
  DebugOutput* debug = nullptr;

 private:
  static constexpr int kMaxChannels = 64;
  struct Chunk;
  struct Slot {
    SoundHandle handle;
    unsigned serial = 0;
  };
  static void channelFinished(int channel);
  Chunk* chunk(const std::string& cls);
  void makeTone(const std::string& cls, Chunk& c);
  void startOn(const SoundHandle& handle, Chunk* c);
  void takeDecoded();
  void decodeLoop();
  int freeChannel();
  void finish(const SoundHandle& handle);

  EventLoop& loop_;
  const content::Content& content_;
  SoundFinder finder_;
  bool open_ = false;
  bool resting_ = false;  // open, then closed by rest(): the next play opens it again
  int frequency_ = 0, channels_ = 0;
  std::map<std::string, std::unique_ptr<Chunk>> chunks_;

  std::vector<Slot> slots_;  // per mixer channel, the sound it plays for the app
  // Bumped before each play on a channel: an end reported for an older play is not this one's.
  std::array<std::atomic<unsigned>, kMaxChannels> serials_{};
  std::mutex mutex_;                                // guards `finished_`, shared with the audio thread
  std::vector<std::pair<int, unsigned>> finished_;  // channel, serial

  // Files being decoded, off the loop's thread; the sounds waiting for them to be ready.
  struct Decode {
    std::string cls;
    std::vector<std::string> paths;  // the files it could play from, best first
    std::string path;                // the one decoded, or the last one tried
    std::vector<std::int16_t> samples;
    std::string error;
    std::vector<std::string> skipped;  // the files before it that could not be played, and why
  };
  std::mutex decodeMutex_;
  std::condition_variable decodeWake_;
  std::deque<Decode> toDecode_, decoded_;
  bool stopDecoding_ = false;
  std::thread decoder_;
  std::vector<SoundHandle> waiting_;

  // Without a device: sounds that end by the wall clock.
  std::vector<std::pair<SoundHandle, unsigned long long>> silent_;
  unsigned long long generation_ = 0;

  static std::atomic<MixerSound*> active_;  // SDL_mixer's callback takes no user pointer
};

}  // namespace lawha::frontend

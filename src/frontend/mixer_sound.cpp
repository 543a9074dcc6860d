// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/mixer_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <filesystem>

#include "frontend/sound_decoder.h"
#include "platform/lazy_library.h"

namespace lawha::frontend {

namespace {

// SDL_mixer, and with it some tens of codec and synthesiser libraries, is loaded when sound
// opens, after the first frame, not before main: linking it at start-up costs every start
// several milliseconds.
#define LAWHA_MIXER_FUNCTIONS(X)                                                                           \
  X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_QuerySpec) X(Mix_AllocateChannels) \
  X(Mix_ChannelFinished) X(Mix_FreeChunk) X(Mix_HaltChannel) X(Mix_PlayChannel)         \
  X(Mix_Playing) X(Mix_QuickLoad_RAW)

struct MixerLibrary {
#define LAWHA_MIXER_MEMBER(f) decltype(&::f) f = nullptr;
  LAWHA_MIXER_FUNCTIONS(LAWHA_MIXER_MEMBER)
#undef LAWHA_MIXER_MEMBER
};

// The library's functions, or nothing when it cannot be loaded. Loaded once, kept loaded.
const MixerLibrary* loadMixer() {
  static const MixerLibrary* loaded = []() -> const MixerLibrary* {
    static LazyLibrary so("libSDL2_mixer-2.0.so.0");
    static MixerLibrary lib;
#define LAWHA_MIXER_LOAD(f)                                                \
  if (!(lib.f = reinterpret_cast<decltype(&::f)>(so.symbol(#f)))) {        \
    SDL_SetError("cannot load libSDL2_mixer-2.0.so.0 (or its %s)", #f);    \
    return nullptr;                                                        \
  }
    LAWHA_MIXER_FUNCTIONS(LAWHA_MIXER_LOAD)
#undef LAWHA_MIXER_LOAD
    return &lib;
  }();
  return loaded;
}

// Set once sound is open; nothing calls the library before.
const MixerLibrary* mix = nullptr;

}  // namespace

std::atomic<MixerSound*> MixerSound::active_{nullptr};

struct MixerSound::Chunk {
  Mix_Chunk* chunk = nullptr;
  bool decoding = false;              // its file is on the decoder's thread
  std::vector<std::int16_t> samples;  // its samples, decoded or a made tone; the chunk only points at them
  ~Chunk() {
    if (chunk) mix->Mix_FreeChunk(chunk);
  }
};

MixerSound::MixerSound(EventLoop& loop, const content::Content& content, SoundPlaces places)
    : loop_(loop), content_(content), finder_(content, std::move(places)) {}

MixerSound::~MixerSound() {
  {
    std::lock_guard lock(decodeMutex_);
    stopDecoding_ = true;
    toDecode_.clear();
  }
  decodeWake_.notify_all();
  if (decoder_.joinable()) decoder_.join();  // a file being decoded ends within its bounds
  if (!open_) return;
  mix->Mix_ChannelFinished(nullptr);  // takes the audio lock: no callback runs after this
  mix->Mix_HaltChannel(-1);
  chunks_.clear();
  active_ = nullptr;
  mix->Mix_CloseAudio();
  mix->Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSound::open() {
  if (open_) return true;
  if (active_) return false;
  mix = loadMixer();
  if (!mix) return false;  // loadMixer said why
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  mix->Mix_Init(MIX_INIT_OGG);
  if (mix->Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    mix->Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  resting_ = false;
  Uint16 format = 0;
  const int frequency = frequency_, channels = channels_;
  mix->Mix_QuerySpec(&frequency_, &format, &channels_);
  if (frequency != frequency_ || channels != channels_) chunks_.clear();  // made for another device
  slots_.resize(static_cast<std::size_t>(mix->Mix_AllocateChannels(16)));
  active_ = this;
  mix->Mix_ChannelFinished(&MixerSound::channelFinished);
  open_ = true;
  return true;
}

bool MixerSound::rest() {
  if (!open_) return true;
  if (playingCount() > 0) return false;
  mix->Mix_ChannelFinished(nullptr);
  mix->Mix_HaltChannel(-1);
  active_ = nullptr;
  mix->Mix_CloseAudio();  // the chunks stay: they are data in the device's format
  mix->Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  slots_.clear();
  open_ = false;
  resting_ = true;
  return true;
}

void MixerSound::channelFinished(int channel) {
  // On the audio thread (or inside a halt): only note it; the main thread delivers it.
  MixerSound* self = active_;
  if (!self || channel < 0 || channel >= kMaxChannels) return;
  std::lock_guard lock(self->mutex_);
  self->finished_.emplace_back(channel, self->serials_[static_cast<std::size_t>(channel)].load());
}

double MixerSound::seconds(const std::string& cls) {
  if (open_) {
    Chunk* c = chunk(cls);
    while (c && c->decoding) {  // for whoever asks the length: the decoded file's
      SDL_Delay(1);
      takeDecoded();
    }
    if (c && c->chunk) return static_cast<double>(c->chunk->alen) / (frequency_ * channels_ * sizeof(std::int16_t));
  }
  const auto* def = content_.sound(cls);
  return def ? def->seconds : 1.0;
}

MixerSound::Chunk* MixerSound::chunk(const std::string& cls) {
  if (auto it = chunks_.find(cls); it != chunks_.end()) return it->second.get();
  auto c = std::make_unique<Chunk>();
  // Decoded on the decoder's thread: a long or hostile file never holds up the loop. A file
  // that cannot be read gives way to the next one the class could play from.
  std::vector<std::string> paths;
  for (const SoundSource& src : finder_.candidates(cls)) paths.push_back(src.file.string());
  if (!paths.empty()) {
    c->decoding = true;
    {
      std::lock_guard lock(decodeMutex_);
      toDecode_.push_back({cls, std::move(paths), {}, {}, {}});
      if (!decoder_.joinable()) decoder_ = std::thread([this] { decodeLoop(); });
    }
    decodeWake_.notify_all();
  }
  if (!c->decoding) makeTone(cls, *c);
  return chunks_.emplace(cls, std::move(c)).first->second.get();
}

void MixerSound::decodeLoop() {
  std::unique_lock lock(decodeMutex_);
  while (true) {
    decodeWake_.wait(lock, [this] { return stopDecoding_ || !toDecode_.empty(); });
    if (stopDecoding_) return;
    Decode d = std::move(toDecode_.front());
    toDecode_.pop_front();
    lock.unlock();
    for (const std::string& path : d.paths) {
      DecodedSound got = decodeSoundFile(path, frequency_, channels_);
      d.path = path;
      d.samples = std::move(got.samples);
      d.error = std::move(got.error);
      if (d.error.empty() && !d.samples.empty()) break;
      if (&path != &d.paths.back()) {
        // Said on the loop's side with the rest; the next file is tried meanwhile.
        d.skipped.push_back(path + " is " + (d.error.empty() ? "empty" : d.error));
      }
    }
    lock.lock();
    decoded_.push_back(std::move(d));
  }
}

// Makes chunks of the files decoded since, and starts the sounds that waited for them.
void MixerSound::takeDecoded() {
  std::deque<Decode> done;
  {
    std::lock_guard lock(decodeMutex_);
    done.swap(decoded_);
  }
  for (auto& d : done) {
    auto it = chunks_.find(d.cls);
    if (it == chunks_.end()) continue;
    Chunk& c = *it->second;
    c.decoding = false;
    for (const auto& why : d.skipped)
      if (debug) debug->write("sound " + d.cls + ": " + why + "; the next file it could play from is tried");
    if (d.error.empty() && !d.samples.empty()) {
      c.samples = std::move(d.samples);
      c.chunk = mix->Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()),
                                       static_cast<Uint32>(c.samples.size() * sizeof(std::int16_t)));
    }
    if (!c.chunk) {
      if (debug) debug->write("sound " + d.cls + ": " + d.path + " is " + (d.error.empty() ? "empty" : d.error) + "; its tone plays");
      makeTone(d.cls, c);
    }
    std::vector<SoundHandle> ready;
    std::erase_if(waiting_, [&](const SoundHandle& h) {
      if (h->cls() != d.cls) return false;
      ready.push_back(h);
      return true;
    });
    for (auto& h : ready) startOn(h, &c);
  }
}

// A placeholder: a soft tone whose pitch, one of two octaves of semitones, the name picks.
void MixerSound::makeTone(const std::string& cls, Chunk& c) {
  std::uint32_t h = 2166136261u;
  for (unsigned char ch : cls) h = (h ^ ch) * 16777619u;
  const double hz = 261.63 * std::pow(2.0, (h % 24) / 12.0);
  const auto* def = content_.sound(cls);
  const double secs = std::max(0.05, def ? def->seconds : 1.0);
  const auto frames = static_cast<std::size_t>(secs * frequency_);
  const double fade = 0.01 * frequency_;
  c.samples.resize(frames * static_cast<std::size_t>(channels_));
  for (std::size_t i = 0; i < frames; ++i) {
    const double edge = std::min({1.0, i / fade, (frames - i) / fade});
    const auto v = static_cast<std::int16_t>(std::sin(2 * std::numbers::pi * hz * i / frequency_) * edge * 0.25 * 32767);
    for (int k = 0; k < channels_; ++k) c.samples[i * channels_ + k] = v;
  }
  c.chunk = mix->Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.samples.data()),
                                   static_cast<Uint32>(c.samples.size() * sizeof(std::int16_t)));
}

int MixerSound::freeChannel() {
  auto find = [&] {
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (!slots_[i].handle && !mix->Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    return -1;
  };
  int c = find();
  if (c < 0 && slots_.size() < kMaxChannels) {
    slots_.resize(static_cast<std::size_t>(mix->Mix_AllocateChannels(static_cast<int>(std::min<std::size_t>(kMaxChannels, slots_.size() * 2)))));
    c = find();
  }
  return c;
}

SoundHandle MixerSound::play(const std::string& cls) {
  auto handle = std::make_shared<SoundChannel>(cls);
  if (resting_) open();  // failing, it plays silently, as without a device
  if (!open_) {
    silent_.emplace_back(handle, SDL_GetTicks64() + static_cast<unsigned long long>(seconds(cls) * 1000));
    return handle;
  }
  Chunk* c = chunk(cls);
  if (c && c->decoding) {
    waiting_.push_back(handle);  // it starts once its file is decoded
    return handle;
  }
  startOn(handle, c);
  return handle;
}

void MixerSound::startOn(const SoundHandle& handle, Chunk* c) {
  int ch = c && c->chunk ? freeChannel() : -1;
  if (ch >= 0) {
    auto& slot = slots_[static_cast<std::size_t>(ch)];
    slot = {handle, ++serials_[static_cast<std::size_t>(ch)]};
    if (mix->Mix_PlayChannel(ch, c->chunk, 0) >= 0) return;
    slot = {};
  }
  // Nothing could play it: it ends at once, as a sound of no length would.
  finish(handle);
}

void MixerSound::stopAll() {
  if (open_) mix->Mix_HaltChannel(-1);  // reports each halted channel, at once, to channelFinished
  for (auto& s : slots_)
    if (s.handle) s.handle->setPlaying(false);
  for (auto& s : slots_) s.handle.reset();
  for (auto& [h, at] : silent_) h->setPlaying(false);
  silent_.clear();
  for (auto& h : waiting_) h->setPlaying(false);
  waiting_.clear();
  {
    std::lock_guard lock(mutex_);
    finished_.clear();
  }
  ++generation_;  // ends already posted to the loop are now stale
}

int MixerSound::playingCount() const {
  auto n = std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.handle != nullptr; });
  return static_cast<int>(n + static_cast<std::ptrdiff_t>(silent_.size() + waiting_.size()));
}

void MixerSound::update() {
  if (open_) takeDecoded();
  std::vector<std::pair<int, unsigned>> done;
  {
    std::lock_guard lock(mutex_);
    done.swap(finished_);
  }
  for (auto [ch, serial] : done) {
    if (ch < 0 || static_cast<std::size_t>(ch) >= slots_.size()) continue;
    auto& slot = slots_[static_cast<std::size_t>(ch)];
    if (!slot.handle || slot.serial != serial) continue;
    auto handle = std::move(slot.handle);
    slot = {};
    finish(handle);
  }
  const auto now = SDL_GetTicks64();
  std::vector<SoundHandle> ended;
  std::erase_if(silent_, [&](const auto& s) {
    if (s.second > now) return false;
    ended.push_back(s.first);
    return true;
  });
  for (auto& h : ended) finish(h);
}

void MixerSound::finish(const SoundHandle& handle) {
  handle->setPlaying(false);
  const auto gen = generation_;
  loop_.post([this, handle, gen] {
    if (gen != generation_) return;  // stopped before its end was delivered
    Event e;
    e.type = EventType::SoundComplete;
    e.target = handle.get();
    handle->dispatch(e);
  });
}

}  // namespace lawha::frontend

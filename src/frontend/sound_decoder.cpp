// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/sound_decoder.h"

#include <SDL.h>
#include <fcntl.h>
#include <opusfile.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/lazy_library.h"

namespace lawha::frontend {

namespace {

// The Ogg decoders SDL_mixer itself brings (loaded with it), opened when a file needs them.
struct Vorbis {
  // Each pointer takes its type from the library's own header. decltype does not evaluate its
  // operand, so naming the function here asks nothing of the linker.
  decltype(&::ov_open_callbacks) open = nullptr;
  decltype(&::ov_info) info = nullptr;
  decltype(&::ov_read) read = nullptr;
  decltype(&::ov_clear) clear = nullptr;
};
// The static initialiser runs once, even when several threads arrive together, and its answer is
// kept: a library found incomplete gives null on later calls too. The library object is static as
// well, so it lives on beside the pointers taken from it.
const Vorbis* vorbis() {
  static const Vorbis* loaded = []() -> const Vorbis* {
    static LazyLibrary so("libvorbisfile.so.3");
    static Vorbis v;
    v.open = reinterpret_cast<decltype(v.open)>(so.symbol("ov_open_callbacks"));
    v.info = reinterpret_cast<decltype(v.info)>(so.symbol("ov_info"));
    v.read = reinterpret_cast<decltype(v.read)>(so.symbol("ov_read"));
    v.clear = reinterpret_cast<decltype(v.clear)>(so.symbol("ov_clear"));
    return v.open && v.info && v.read && v.clear ? &v : nullptr;
  }();
  return loaded;
}

// Loaded in the same way as Vorbis. op_read_stereo mixes to two channels whatever the stream
// holds, which lets decodeOpus give its Converter a fixed form.
struct Opus {
  decltype(&::op_open_memory) open = nullptr;
  decltype(&::op_read_stereo) read = nullptr;
  decltype(&::op_free) free = nullptr;
};
const Opus* opus() {
  static const Opus* loaded = []() -> const Opus* {
    static LazyLibrary so("libopusfile.so.0");
    static Opus o;
    o.open = reinterpret_cast<decltype(o.open)>(so.symbol("op_open_memory"));
    o.read = reinterpret_cast<decltype(o.read)>(so.symbol("op_read_stereo"));
    o.free = reinterpret_cast<decltype(o.free)>(so.symbol("op_free"));
    return o.open && o.read && o.free ? &o : nullptr;
  }();
  return loaded;
}

std::string tooLong(const SoundLimits& limits) {
  return "longer than " + std::to_string(static_cast<int>(limits.maxSeconds / 60)) + " minutes";
}

// The bytes of a regular file of at most `max` bytes, read without blocking on a FIFO.
bool readFile(const std::string& path, std::size_t max, std::string& out, std::string& why) {
  // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer; the file
  // type is checked afterwards.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  struct stat st {};
  // The check is on the open descriptor, not the path, so the file examined is the one read even
  // if the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "not a regular file";
  } else if (static_cast<std::size_t>(st.st_size) > max) {
    why = "larger than " + std::to_string(max) + " bytes";
  } else {
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // One read may bring fewer bytes than asked, so the loop goes on from where the last one
    // stopped. If the file shrank after fstat, the final resize drops the part that did not come.
    while (got < out.size()) {
      ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    out.resize(got);
  }
  ::close(fd);
  // An empty reason means success, so the caller must pass `why` in empty.
  return why.empty();
}

// Converts what it is given to the mixer's format as it comes, and stops taking more once
// the input passes the bound of frames.
class Converter {
 public:
  // The bound is counted in input frames at the source rate: 44100 Hz and 600 seconds allow
  // 26,460,000. A frame is one sample for each channel, so 16-bit stereo takes 2 * (16 / 8) = 4
  // bytes.
  Converter(SDL_AudioFormat format, int channels, int rate, int toRate, int toChannels, const SoundLimits& limits)
      : stream_(SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, static_cast<Uint8>(toChannels), toRate)),
        frameBytes_(channels * (SDL_AUDIO_BITSIZE(format) / 8)),
        rate_(rate),
        toRate_(toRate),
        toChannels_(toChannels),
        maxFrames_(static_cast<double>(rate) * limits.maxSeconds) {}
  ~Converter() {
    if (stream_) SDL_FreeAudioStream(stream_);
  }
  // The stream is an owned raw pointer; a copy would free it twice.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // To be checked before put, which divides by frameBytes_ and uses the stream.
  bool ok() const { return stream_ && frameBytes_ > 0; }
  // False once the input is longer than the bound.
  bool put(const void* data, std::size_t bytes) {
    // Counted before conversion, so a piece that crosses the bound is refused without being
    // converted. 16384 bytes of 16-bit stereo add 4096 frames.
    frames_ += static_cast<double>(bytes / static_cast<std::size_t>(frameBytes_));
    if (frames_ > maxFrames_) return false;
    if (SDL_AudioStreamPut(stream_, data, static_cast<int>(bytes)) != 0) return false;
    drain();
    return true;
  }
  // Ends the conversion and moves the samples out, so it is called once, after the last put.
  std::vector<std::int16_t> finish() {
    // The resampler holds back the last few hundred frames even when flushed: silence after
    // them pushes them out, and the sound is cut to the length it has at the new rate.
    const std::vector<char> pad(static_cast<std::size_t>(frameBytes_) * 4096, 0);
    // The padding goes straight to the stream and not through put, so frames_ still counts the
    // real input alone and gives the right length below.
    SDL_AudioStreamPut(stream_, pad.data(), static_cast<int>(pad.size()));
    SDL_AudioStreamFlush(stream_);
    drain();
    // For example, 22050 frames at 44100 Hz become 24000 at 48000 Hz, which is 48000 samples in
    // stereo. The min keeps resize from adding zeros when fewer came out.
    const auto frames = static_cast<std::size_t>(std::llround(frames_ * toRate_ / rate_));
    out_.resize(std::min(out_.size(), frames * static_cast<std::size_t>(toChannels_)));
    return std::move(out_);
  }

 private:
  // SDL counts in bytes and out_ in samples, hence the divisions. The vector grows by what is
  // promised and is cut to what came; a failed get restores the old size and ends the loop.
  void drain() {
    while (int n = SDL_AudioStreamAvailable(stream_)) {
      const std::size_t at = out_.size();
      out_.resize(at + static_cast<std::size_t>(n) / sizeof(std::int16_t));
      int got = SDL_AudioStreamGet(stream_, out_.data() + at, n);
      out_.resize(at + static_cast<std::size_t>(std::max(0, got)) / sizeof(std::int16_t));
      if (got <= 0) break;
    }
  }
  SDL_AudioStream* stream_;
  int frameBytes_, rate_, toRate_, toChannels_;
  double frames_ = 0, maxFrames_;
  std::vector<std::int16_t> out_;
};

// Built byte by byte, so the host's byte order does not matter: 44 AC 00 00 gives 0xAC44, or
// 44100. The caller makes sure that four bytes are there.
std::uint32_t le32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}
std::uint16_t le16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// How long a WAV lasts by its header, at most: the frames its data chunk holds (for ADPCM,
// its blocks times the samples of a block), over its rate. Negative when it cannot say.
double wavSeconds(const std::string& b) {
  // Skips "RIFF", the size and "WAVE", which decodeSoundFile has already matched.
  std::size_t at = 12;
  std::uint16_t tag = 0, blockAlign = 0, samplesPerBlock = 0;
  std::uint32_t rate = 0;
  bool fmt = false;
  while (at + 8 <= b.size()) {
    const std::uint32_t size = le32(b, at + 4);
    const std::size_t body = at + 8;
    if (!std::memcmp(b.data() + at, "fmt ", 4) && size >= 16 && body + 16 <= b.size()) {
      tag = le16(b, body);
      rate = le32(b, body + 4);
      blockAlign = le16(b, body + 12);
      if (tag == 0xFFFE && size >= 40 && body + 26 <= b.size()) tag = le16(b, body + 24);  // extensible: its subformat
      if (size >= 20 && body + 20 <= b.size()) samplesPerBlock = le16(b, body + 18);
      fmt = true;
    } else if (!std::memcmp(b.data() + at, "data", 4)) {
      // The data can be measured only by a format seen before it, so a data chunk that comes first
      // gives no answer.
      if (!fmt || rate == 0 || blockAlign == 0) return -1;
      // A header may claim more than the file holds; the bytes present are what count. The loop's
      // condition keeps body within the file, so the subtraction cannot wrap.
      const std::size_t bytes = std::min<std::size_t>(size, b.size() - body);
      // A partial block counts as a whole one, which keeps the result an upper estimate. In PCM a
      // block is one frame: 1,764,000 bytes in blocks of 4 are 441,000 frames, or 10 seconds at
      // 44100 Hz.
      const double blocks = std::ceil(static_cast<double>(bytes) / blockAlign);
      const bool adpcm = tag == 2 || tag == 0x11;
      if (adpcm && samplesPerBlock == 0) return -1;
      return (adpcm ? blocks * samplesPerBlock : blocks) / rate;
    }
    // Chunks are padded to an even length: one of 5 bytes takes 6.
    at = body + size + (size & 1);
    if (at < body) return -1;  // a size that wraps
  }
  return -1;
}

DecodedSound decodeWav(const std::string& bytes, int frequency, int channels, const SoundLimits& limits) {
  DecodedSound out;
  const double secs = wavSeconds(bytes);
  if (secs < 0) return {{}, "a WAV without a readable format and data"};
  // SDL_LoadWAV_RW decodes the whole file in one call, so the length has to be refused before it.
  if (secs > limits.maxSeconds) return {{}, tooLong(limits)};
  SDL_AudioSpec spec{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The 1 has SDL close the reader, on failure too. The reader only borrows `bytes`.
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &buf, &len))
    return {{}, std::string("an unreadable WAV: ") + SDL_GetError()};
  Converter conv(spec.format, spec.channels, spec.freq, frequency, channels, limits);
  if (!conv.ok()) {
    out.error = "a WAV of a form that cannot be played";
  } else if (!conv.put(buf, len)) {
    out.error = tooLong(limits);
  } else {
    out.samples = conv.finish();
  }
  SDL_FreeWAV(buf);
  return out;
}

// The read position over the borrowed file. The callbacks keep `at` between 0 and the size, so the
// count of bytes left cannot wrap.
struct Memory {
  const std::string& bytes;
  std::size_t at = 0;
};

DecodedSound decodeVorbis(const std::string& bytes, int frequency, int channels, const SoundLimits& limits) {
  const Vorbis* v = vorbis();
  if (!v) return {{}, "no Ogg Vorbis decoder (libvorbisfile) on this device"};
  Memory m{bytes};
  // close_func stays null: the caller owns the bytes and there is nothing to close.
  ov_callbacks cb{};
  cb.read_func = [](void* ptr, size_t size, size_t n, void* src) -> size_t {
    auto* mem = static_cast<Memory*>(src);
    const std::size_t want = size * n, left = mem->bytes.size() - mem->at, take = std::min(want, left);
    std::memcpy(ptr, mem->bytes.data() + mem->at, take);
    mem->at += take;
    return size ? take / size : 0;
  };
  cb.seek_func = [](void* src, ogg_int64_t offset, int whence) -> int {
    auto* mem = static_cast<Memory*>(src);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(mem->at)
                                                                         : static_cast<ogg_int64_t>(mem->bytes.size());
    // With 1000 bytes, an offset of -100 from the end gives 900. A target outside the data is
    // refused and leaves the position as it was.
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(mem->bytes.size())) return -1;
    mem->at = static_cast<std::size_t>(to);
    return 0;
  };
  cb.tell_func = [](void* src) -> long { return static_cast<long>(static_cast<Memory*>(src)->at); };
  OggVorbis_File vf;
  if (v->open(&m, &vf, nullptr, 0, cb) != 0) return {{}, "an unreadable Ogg Vorbis stream"};
  DecodedSound out;
  vorbis_info* info = v->info(&vf, -1);
  if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1) {
    out.error = "an Ogg Vorbis stream of a form that cannot be played";
  } else {
    const int ch = info->channels;
    const long rate = info->rate;
    Converter conv(AUDIO_S16LSB, ch, static_cast<int>(rate), frequency, channels, limits);
    char buf[16384];
    int section = 0;
    if (!conv.ok()) out.error = "an Ogg Vorbis stream of a form that cannot be played";
    while (out.error.empty()) {
      // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples, matching the
      // AUDIO_S16LSB given to the converter.
      const long n = v->read(&vf, buf, sizeof buf, 0, 2, 1, &section);
      if (n == 0) break;
      if (n < 0) continue;  // a hole in the stream: what follows still plays
      const vorbis_info* now = v->info(&vf, section);
      if (!now || now->channels != ch || now->rate != rate) break;  // a chained stream of another form: its first part
      if (!conv.put(buf, static_cast<std::size_t>(n))) out.error = tooLong(limits);
    }
    if (out.error.empty()) out.samples = conv.finish();
  }
  v->clear(&vf);
  return out;
}

DecodedSound decodeOpus(const std::string& bytes, int frequency, int channels, const SoundLimits& limits) {
  const Opus* o = opus();
  if (!o) return {{}, "no Ogg Opus decoder (libopusfile) on this device"};
  int err = 0;
  OggOpusFile* of = o->open(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &err);
  if (!of) return {{}, "an unreadable Ogg Opus stream"};
  DecodedSound out;
  Converter conv(AUDIO_S16SYS, 2, 48000, frequency, channels, limits);  // Opus decodes at 48 kHz
  // 5760 frames at 48 kHz, times two channels, make 11520 values.
  opus_int16 pcm[11520];  // 120 ms of stereo, the longest packet
  if (!conv.ok()) out.error = "no conversion from Opus";
  while (out.error.empty()) {
    // The size passed counts values over both channels, but the result counts frames: 960 frames
    // are 960 * 2 * 2 = 3840 bytes for put.
    const int n = o->read(of, pcm, static_cast<int>(std::size(pcm)));
    if (n == 0) break;
    if (n < 0) {
      // A hole is a gap in the data, and decoding goes on after it. Another error ends the loop,
      // and what was decoded before it is kept.
      if (n == OP_HOLE) continue;
      break;
    }
    if (!conv.put(pcm, static_cast<std::size_t>(n) * 2 * sizeof(opus_int16))) out.error = tooLong(limits);
  }
  if (out.error.empty()) out.samples = conv.finish();
  o->free(of);
  return out;
}

}  // namespace

DecodedSound decodeSoundFile(const std::string& path, int frequency, int channels, const SoundLimits& limits) {
  std::string bytes, why;
  if (!readFile(path, limits.maxFileBytes, bytes, why)) return {{}, why};
  if (frequency <= 0 || channels <= 0) return {{}, "no output format"};
  // The kind is told from the content; the file's name plays no part. The size is tested first so
  // that memcmp stays inside the data.
  if (bytes.size() >= 12 && !std::memcmp(bytes.data(), "RIFF", 4) && !std::memcmp(bytes.data() + 8, "WAVE", 4))
    return decodeWav(bytes, frequency, channels, limits);
  if (bytes.size() >= 4 && !std::memcmp(bytes.data(), "OggS", 4)) {
    // The first page's packet names the codec.
    const std::string head = bytes.substr(0, 128);
    // In Vorbis the name follows a byte 1, the type of the identification header.
    if (head.find("\x01vorbis") != std::string::npos) return decodeVorbis(bytes, frequency, channels, limits);
    if (head.find("OpusHead") != std::string::npos) return decodeOpus(bytes, frequency, channels, limits);
    return {{}, "an Ogg stream of neither Vorbis nor Opus"};
  }
  return {{}, "neither a WAV nor an Ogg file"};
}

}  // namespace lawha::frontend

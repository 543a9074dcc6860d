// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound files decoded into the mixer's own format, with bounds: a WAV's length is read from
// its header before any sample is decoded, and an Ogg Vorbis or Ogg Opus stream is decoded
// piece by piece and given up as soon as it passes the bound, so no file however small holds
// hours of sound in memory. Anything else is no sound of ours. Safe on any thread.

#include <cstdint>
#include <string>
#include <vector>

namespace lawha::frontend {

struct SoundLimits {
  double maxSeconds = 600;                // ten minutes: the longest recording the app plays
  std::size_t maxFileBytes = 128u << 20;  // a longer file is no sound of ten minutes
};

struct DecodedSound {
  std::vector<std::int16_t> samples;  // interleaved, at the asked rate and channels
  std::string error;                  // why it is no sound, when it is none
};

// The file at PATH as signed 16-bit samples of FREQUENCY and CHANNELS.
DecodedSound decodeSoundFile(const std::string& path, int frequency, int channels, const SoundLimits& limits = {});

}  // namespace lawha::frontend

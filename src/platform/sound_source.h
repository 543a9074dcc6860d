// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a sound class plays from. Both sound services (the window's and the headless one) ask
// the same `SoundFinder`, so what the driver prints is what the window plays. In order: a file
// of the class's name in the asset folder (recordings replace voices one by one), the found
// recording the class names, the voice made at build time for its words, else a tone.
// Recitations have no words and so never get a voice.

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "content/content.h"

namespace lawha {

struct SoundPlaces {
  std::filesystem::path assets;      // the folder given with --assets; empty: none
  std::filesystem::path voices;      // the voices made at build time, CLASS.ogg or CLASS.wav
  std::filesystem::path recordings;  // searched below for NAME.ogg, a recording's name

  // The folder given with --assets, the voices of the data folder beside the executable and
  // the recorded animal sounds of the system's stamp collection.
  static SoundPlaces standard(const std::filesystem::path& assets);
};

struct SoundSource {
  enum class From { Tone, Voice, Recording };
  From from = From::Tone;
  std::filesystem::path file;  // Voice, Recording: what plays
  std::string text;            // Voice: the words it says
};

class SoundFinder {
 public:
  SoundFinder(const content::Content& content, SoundPlaces places);

  // Where `cls` plays from; looked up once per class. Safe from any thread.
  SoundSource find(const std::string& cls);
  // Every file `cls` could play from, best first: what to try next when one cannot be read.
  std::vector<SoundSource> candidates(const std::string& cls);

  // The driver's line for it: "sound CLASS source=voice text=T" (or "source=recording file=F",
  // "source=tone"); nothing for a class the catalogue lacks.
  std::optional<std::string> describe(const std::string& cls);

 private:
  std::vector<SoundSource> lookUp(const std::string& cls);
  const std::filesystem::path* recording(const std::string& name);

  const content::Content& content_;
  SoundPlaces places_;
  std::mutex mutex_;
  std::map<std::string, std::vector<SoundSource>> found_;
  std::optional<std::map<std::string, std::filesystem::path>> recordings_;  // name -> file, read once
};

}  // namespace lawha

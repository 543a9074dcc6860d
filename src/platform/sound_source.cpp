// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound_source.h"

#include <system_error>

#include "platform/data_dir.h"

namespace lawha {

namespace {

// Debian's stamp collection of a children's paint program: recorded animal sounds (GPL-2),
// each stamp's cry as NAME.ogg beside spoken descriptions NAME_desc*.ogg.
constexpr const char* kRecordings = "/usr/share/tuxpaint/stamps/animals";
// A tree that big is not the stamp collection; reading it would stall the first sound.
constexpr int kMostEntries = 20000;

// A class's name used as a file name must stay in its folder.
bool plainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

bool isFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// DIR/NAME.wav and DIR/NAME.ogg, those that are there, as sources of kind FROM.
void addFiles(std::vector<SoundSource>& out, const std::filesystem::path& dir, const std::string& name,
              SoundSource::From from, const std::string& text = "") {
  if (dir.empty()) return;
  for (const char* ext : {".wav", ".ogg"})
    if (auto p = dir / (name + ext); isFile(p)) out.push_back({from, p, text});
}

}  // namespace

SoundPlaces SoundPlaces::standard(const std::filesystem::path& assets) {
  SoundPlaces p;
  p.assets = assets;
  if (!dataDir().empty()) p.voices = dataDir() / "voices";
  p.recordings = kRecordings;
  return p;
}

SoundFinder::SoundFinder(const content::Content& content, SoundPlaces places)
    : content_(content), places_(std::move(places)) {}

SoundSource SoundFinder::find(const std::string& cls) {
  auto all = candidates(cls);
  return all.empty() ? SoundSource{} : all.front();
}

std::vector<SoundSource> SoundFinder::candidates(const std::string& cls) {
  std::lock_guard lock(mutex_);
  if (auto it = found_.find(cls); it != found_.end()) return it->second;
  return found_.emplace(cls, lookUp(cls)).first->second;
}

std::vector<SoundSource> SoundFinder::lookUp(const std::string& cls) {
  std::vector<SoundSource> out;
  const content::SoundDef* def = content_.sound(cls);
  if (!def || !plainName(cls)) return out;
  addFiles(out, places_.assets, cls, SoundSource::From::Recording);
  // A recording the class names comes before its voice: the voice says the animal's name,
  // for where no recording is found.
  if (!def->recording.empty())
    if (const auto* f = recording(def->recording)) out.push_back({SoundSource::From::Recording, *f, ""});
  if (!def->speech.empty()) addFiles(out, places_.voices, cls, SoundSource::From::Voice, def->speech);
  return out;
}

const std::filesystem::path* SoundFinder::recording(const std::string& name) {
  if (!recordings_) {
    recordings_.emplace();
    std::error_code ec;
    if (!places_.recordings.empty() && std::filesystem::is_directory(places_.recordings, ec)) {
      std::filesystem::recursive_directory_iterator it(
          places_.recordings, std::filesystem::directory_options::skip_permission_denied, ec);
      int seen = 0;
      for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (++seen > kMostEntries) break;
        const auto& p = it->path();
        std::error_code unreadable;  // one entry that cannot be read ends nothing
        if (p.extension() != ".ogg" || !it->is_regular_file(unreadable)) continue;
        // The tree's order is the file system's: of two files of one name, the first by path wins.
        auto [at, added] = recordings_->emplace(p.stem().string(), p);
        if (!added && p < at->second) at->second = p;
      }
    }
  }
  auto it = recordings_->find(name);
  return it == recordings_->end() ? nullptr : &it->second;
}

std::optional<std::string> SoundFinder::describe(const std::string& cls) {
  if (!content_.sound(cls)) return std::nullopt;
  SoundSource s = find(cls);
  std::string line = "sound " + cls;
  switch (s.from) {
    case SoundSource::From::Voice: return line + " source=voice text=" + s.text;
    case SoundSource::From::Recording: return line + " source=recording file=" + s.file.string();
    case SoundSource::From::Tone: break;
  }
  return line + " source=tone";
}

}  // namespace lawha

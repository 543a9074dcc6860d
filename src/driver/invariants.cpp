// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/invariants.h"
#include "content/scenes.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/file_store.h"

namespace lawha {

namespace fs = std::filesystem;

namespace {

// The settings stores the app keeps on disk, the one key of each and the values it writes.
struct StoreRule {
  const char* store;
  const char* key;
  // The full set of values allowed under the key; any other text in the file counts as a
  // violation.
  std::vector<std::string> values;
};
const std::array<StoreRule, 2> kStores{{
    {"Rapor0", "ArEn", {"Arabic", "English"}},
    {"Rapor1", "style", {"Animal", "Plant", "Thing"}},
}};

// A handler made at run time carries its hint and a serial ("tick#12"); two of one hint on one
// target and event are one handler registered twice.
std::string handlerOf(const std::string& id) {
  auto hash = id.rfind('#');
  // With no '#', or nothing after it, there is no serial to strip, so the id is compared whole.
  if (hash == std::string::npos || hash + 1 == id.size()) return id;
  // Only an all-digit tail is a serial: "tick#12" becomes "tick", while "tick#1a" stays as it is.
  if (!std::all_of(id.begin() + static_cast<std::ptrdiff_t>(hash) + 1, id.end(),
                   [](char c) { return c >= '0' && c <= '9'; }))
    return id;
  return id.substr(0, hash);
}

// The whole of a file, or nothing when it cannot be read.
std::optional<std::string> bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string describe(const DisplayObject& o) {
  std::string path;
  // Walks up to the root, putting each name in front, so a control "b" inside "a" reads "a.b". The
  // root has no parent and is left out; an unnamed object shows as "?".
  for (const DisplayObject* p = &o; p && p->parent(); p = p->parent())
    path = (p->name.value().empty() ? std::string("?") : p->name.value()) + (path.empty() ? "" : "." + path);
  return path.empty() ? "the root" : path;
}

// `what` names the target, only when there is something to say.
template <class What>
std::optional<std::string> twice(const EventTarget& target, What what) {
  auto listeners = target.listeners();
  if (listeners.size() < 2) return std::nullopt;
  // Keyed by event as well as handler, so one handler may listen for two different events on the
  // same target.
  std::set<std::pair<EventType, std::string>> seen;
  for (const auto& [type, id] : listeners)
    if (!seen.insert({type, handlerOf(id)}).second)
      return "handler " + handlerOf(id) + " is registered twice for " + std::string(eventName(type)) + " on " + what();
  return std::nullopt;
}

// Depth first, the object before its children; the path is built only once a duplicate is found.
std::optional<std::string> twiceInTree(const DisplayObject& o) {
  if (auto v = twice(o, [&] { return describe(o); })) return v;
  for (const auto& c : o.children())
    if (auto v = twiceInTree(*c)) return v;
  return std::nullopt;
}

}  // namespace

Invariants::Invariants(App& app, fs::path settingsDir) : app_(app), settingsDir_(std::move(settingsDir)) {}

void Invariants::fault(const std::string& what) { faults_.push_back(what); }

void Invariants::starting() {
  noteDisplayListeners("");
  std::error_code ec;
  if (!fs::is_directory(settingsDir_, ec)) return;
  for (const auto& entry : fs::directory_iterator(settingsDir_, ec))
    if (auto bytes = bytesOf(entry.path())) settingsBefore_[entry.path().filename().string()] = std::move(*bytes);
}

void Invariants::entered(const std::string& scene, int screen) {
  // The scene left has run its leave steps by now: what it added and left on the display
  // is still here, and was added while it was shown.
  noteDisplayListeners(shownScene_);
  // Must follow the call above, which still needs the name of the scene being left.
  shownScene_ = scene;
  // Stays set for the rest of the run; from then on check() demands a return address.
  if (scene == content::kSceneMenu && screen == 1) menuShown_ = true;
}

// Rebuilds the record from the listeners present now: a known one keeps its first owner, a new one
// gets `owner`. One that has been removed drops out, so if the same key turns up later it is
// credited to the scene of that time.
void Invariants::noteDisplayListeners(const std::string& owner) {
  std::map<ListenerKey, std::string> now;
  for (auto& key : app_.stage().display().listeners()) {
    auto known = displayOwners_.find(key);
    now[key] = known != displayOwners_.end() ? known->second : owner;
  }
  displayOwners_ = std::move(now);
}

std::optional<std::string> Invariants::check() {
  if (!faults_.empty()) {
    std::string f = faults_.front();
    faults_.clear();
    return "fault " + f;
  }
  const Stage& st = app_.stage();
  const auto& table = st.content();
  const auto* scene = table.scene(st.currentScene());
  if (!scene || st.currentScreen() < 1 || st.currentScreen() > scene->screens)
    return "the shown screen " + st.currentScene() + "/" + std::to_string(st.currentScreen()) +
           " is not in the scene table";

  const Text& ret = app_.root().current_Scene;
  // The return address names a scene whose screens write it.
  if (const auto* to = ret ? table.scene(*ret) : nullptr; ret && !(to && to->returnAddress))
    return "current_Scene holds \"" + *ret + "\", not a scene the return leads to";
  if (!ret && menuShown_) return "current_Scene is unset after the main menu was shown";

  if (const auto* sound = app_.services().sound; sound && sound->playingCount() > 1)
    return std::to_string(sound->playingCount()) + " app sounds play at once";

  if (auto v = checkListeners()) return v;
  if (auto v = checkOwners()) return v;
  return checkSettings();
}

std::optional<std::string> Invariants::checkListeners() const {
  Stage& st = app_.stage();
  if (auto v = twiceInTree(st.root())) return v;
  if (auto v = twice(st.display(), [] { return std::string("the display"); })) return v;
  if (auto v = twice(st.application(), [] { return std::string("the application"); })) return v;
  // The handle may be empty, in which case there is no sound to inspect.
  if (const auto& h = app_.root().mySoundChanel1)
    if (auto v = twice(*h, [&] { return "the sound " + h->cls(); })) return v;
  return std::nullopt;
}

std::optional<std::string> Invariants::checkOwners() const {
  const Stage& st = app_.stage();
  const std::string& shown = st.currentScene();
  // A scene's leave steps must be gone by the time another scene is shown; those of the shown
  // scene may wait.
  for (const auto& owner : st.leaveStepOwners())
    if (owner != shown) return "leave steps of " + owner + " are still pending on " + shown;
  // What the last event added belongs to the scene it left shown.
  std::map<ListenerKey, std::string> owners;
  for (auto& key : app_.stage().display().listeners()) {
    auto known = displayOwners_.find(key);
    // Looks up without recording: a listener not yet in displayOwners_ counts as the shown scene's
    // and passes here, and the next entry hook stores its owner.
    const std::string& owner = known != displayOwners_.end() ? known->second : shown;
    if (!owner.empty() && owner != shown)
      return "the display-wide " + std::string(eventName(key.first)) + " listener " + handlerOf(key.second) + " of " +
             owner + " outlives its scene on " + shown;
  }
  return std::nullopt;
}

std::optional<std::string> Invariants::checkSettings() const {
  std::error_code ec;
  if (!fs::is_directory(settingsDir_, ec)) return std::nullopt;  // nothing written yet
  // The forms with an error code throughout: the folder may go or turn unreadable meanwhile.
  for (fs::directory_iterator it(settingsDir_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    const std::string file = entry.path().filename().string();
    if (file.find(".corrupt-") != std::string::npos) continue;  // an unreadable file kept aside on purpose
    if (auto before = settingsBefore_.find(file); before != settingsBefore_.end() && bytesOf(entry.path()) == before->second)
      continue;  // as the run found it: the app has not written it
    if (file.find(".json.tmp-") != std::string::npos) return "settings file " + file + " was left half-written";
    if (entry.path().extension() != ".json") continue;
    const std::string store = entry.path().stem().string();
    auto rule = std::find_if(kStores.begin(), kStores.end(), [&](const StoreRule& r) { return store == r.store; });
    if (rule == kStores.end()) return "settings file " + file + " is no store the app keeps";
    std::map<std::string, std::string> values;
    std::string why;
    if (!FileStorage::read(entry.path(), values, why)) return "settings file " + file + " does not parse: " + why;
    for (const auto& [key, value] : values) {
      if (key != rule->key) return "settings file " + file + " holds the key " + key;
      if (std::find(rule->values.begin(), rule->values.end(), value) == rule->values.end())
        return "settings file " + file + " holds " + key + "=\"" + value + "\"";
    }
  }
  if (ec) return "the settings directory cannot be read: " + ec.message();
  return std::nullopt;
}

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/content.h"

#include <algorithm>
#include <map>
#include <set>

namespace lawha::content {

// Looks things up by name in the content tables and checks those tables against each other and
// against what the code binds. The lookups scan in table order and return the first match, so a
// duplicate name hides the later one. Their pointers lead into the vectors and may dangle once
// something is appended. The checks rely on these lookups and append a sentence for each fault
// instead of stopping, so one validate call reports faults from scenes, menu, classes, placements
// and bindings together.
const SceneDef* Content::scene(const std::string& name) const {
  for (const auto& s : scenes)
    if (s.name == name) return &s;
  return nullptr;
}

// Position in scenes, counted from 0; -1 stands for an unknown name, so test it before indexing.
int Content::sceneIndex(const std::string& name) const {
  for (std::size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].name == name) return static_cast<int>(i);
  return -1;
}

// A null result also serves as a test for presence: addBoardsContent uses it to add the shared
// card classes once.
const ClipClass* Content::clipClass(const std::string& name) const {
  for (const auto& c : classes)
    if (c.name == name) return &c;
  return nullptr;
}

const SoundDef* Content::sound(const std::string& name) const {
  for (const auto& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

// Clip classes, sounds and pictures are searched as one pool of names, the same pool checkBindings
// collects for its asset check.
bool Content::hasAsset(const std::string& name) const {
  return clipClass(name) || sound(name) || std::find(pictures.begin(), pictures.end(), name) != pictures.end();
}

namespace {

// Screen address for messages: scene "Scene_5" and screen 50 give "Scene_5/50".
std::string at(const std::string& scene, int screen) { return scene + "/" + std::to_string(screen); }

// Does the class of `cls`, in any state, hold a child path `rest` (names joined by '.')?
bool classHoldsPath(const Content& c, const std::string& cls, const std::vector<std::string>& parts, std::size_t from) {
  // All names are matched. A wire without dots, such as "BA_3", ends here at once, before its
  // class is looked up.
  if (from >= parts.size()) return true;
  const ClipClass* cc = c.clipClass(cls);
  if (!cc) return false;
  // Several children may share a name over different states, so a failed branch falls through to
  // the next one. Each call moves one name further, which ends the recursion even when a class
  // holds itself.
  for (const auto& ch : cc->children)
    if (ch.name == parts[from] && classHoldsPath(c, ch.cls, parts, from + 1)) return true;
  return false;
}

// "a.b" gives "a" and "b". An empty path still gives one empty part, so callers may read parts[0]
// without a size check.
std::vector<std::string> split(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    auto dot = path.find('.', start);
    parts.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

}  // namespace

namespace {

using Errors = std::vector<std::string>;

using ByScene = std::map<std::string, std::vector<const Placement*>>;

// The pointers refer to c.placements, so the map must not outlive the content or a change to that
// vector. Scenes without placements get no key.
ByScene placementsByScene(const Content& c) {
  ByScene out;
  for (const auto& p : c.placements) out[p.scene].push_back(&p);
  return out;
}

void checkScenes(const Content& c, Errors& errors) {
  auto err = [&](std::string e) { errors.push_back(std::move(e)); };
  std::set<std::string> sceneNames;
  for (const auto& s : c.scenes) {
    if (!sceneNames.insert(s.name).second) err("scene " + s.name + " appears twice");
    if (s.screens < 1) err("scene " + s.name + " has no screens");
    std::set<std::string> labels;
    // Labels need to be unique within their scene; two scenes may use the same one.
    for (const auto& [k, l] : s.labels) {
      if (k < 1 || k > s.screens) err("label " + l + " on " + at(s.name, k) + " beyond the scene's screens");
      if (!labels.insert(l).second) err("label " + l + " appears twice in scene " + s.name);
    }
  }
}

void checkMenu(const Content& c, Errors& errors) {
  std::set<std::string> buttons;
  for (const auto& m : c.menu) {
    // Looks in the whole scene table, so the scenes of all modules have to be added before
    // validation.
    if (!c.scene(m.scene)) errors.push_back("menu button " + m.button + " opens unknown scene " + m.scene);
    if (!buttons.insert(m.button).second) errors.push_back("menu button " + m.button + " appears twice");
  }
}

void checkClasses(const Content& c, Errors& errors) {
  auto err = [&](std::string e) { errors.push_back(std::move(e)); };
  std::set<std::string> classNames;
  for (const auto& cc : c.classes) {
    if (!classNames.insert(cc.name).second) err("clip class " + cc.name + " appears twice");
    if (cc.states < 1) err("clip class " + cc.name + " has no states");
    for (int st : cc.scriptStates)
      if (st < 1 || st > cc.states) err("clip class " + cc.name + " has a script on state " + std::to_string(st) + " it lacks");
    for (const auto& ch : cc.children) {
      // Classes may stand in any order, since a child's class is looked up in the complete table.
      if (!c.clipClass(ch.cls)) err("clip class " + cc.name + " holds " + ch.name + " of unknown class " + ch.cls);
      // Both ends are inclusive: with 3 states, 2..3 and 3..3 pass, while 0..2, 2..4 and 3..2 are
      // reported.
      if (ch.fromState < 1 || ch.toState > cc.states || ch.fromState > ch.toState)
        err("clip class " + cc.name + " holds " + ch.name + " over states it lacks");
    }
  }
}

void checkPlacements(const Content& c, const ByScene& byScene, Errors& errors) {
  auto err = [&](std::string e) { errors.push_back(std::move(e)); };
  std::set<std::string> ids;
  for (const auto& p : c.placements) {
    if (!ids.insert(p.id).second) err("placement id " + p.id + " appears twice");
    const SceneDef* s = c.scene(p.scene);
    if (!s) {
      err("placement " + p.id + " (" + p.name + ") names unknown scene " + p.scene);
      // The span can't be judged without the scene's screen count, so the remaining checks are
      // skipped for this placement.
      continue;
    }
    if (p.first < 1 || p.last > s->screens || p.first > p.last)
      err("placement " + p.id + " (" + p.name + ") spans screens " + std::to_string(p.first) + ".." +
          std::to_string(p.last) + " outside scene " + p.scene);
    if (!c.clipClass(p.cls)) err("placement " + p.id + " (" + p.name + ") has unknown class " + p.cls);
  }
  // One name per screen names one control.
  for (const auto& s : c.scenes) {
    auto it = byScene.find(s.name);
    if (it == byScene.end()) continue;
    // Names are compared screen by screen, so a name may recur where spans don't overlap. A board
    // places "item" once per item screen, k..k, without a clash; spans 1..3 and 3..5 under one
    // name would clash on screen 3.
    for (int k = 1; k <= s.screens; ++k) {
      std::set<std::string> names;
      for (const Placement* p : it->second)
        if (k >= p->first && k <= p->last && !names.insert(p->name).second)
          err("two controls named " + p->name + " on " + at(s.name, k));
    }
  }
}

// What the code binds against what the content holds.
void checkBindings(const Content& c, const ByScene& byScene, const Bindings& b, Errors& errors) {
  auto err = [&](std::string e) { errors.push_back(std::move(e)); };
  // The controls of each scene by instance name: a wire is looked up, not searched for.
  std::map<std::pair<std::string, std::string>, std::vector<const Placement*>> named;
  // One name can have several placements in a scene, so each key keeps a list and the screen is
  // tested later.
  for (const auto& [scene, placements] : byScene)
    for (const Placement* p : placements) named[{scene, p->name}].push_back(p);
  for (const auto& e : b.entries) {
    const SceneDef* s = c.scene(e.scene);
    if (!s) {
      err("entry script bound to unknown scene " + e.scene);
      continue;
    }
    // No skip here: a screen out of range still has its wires checked, so one bad number can also
    // bring a message for each wire.
    if (e.screen < 1 || e.screen > s->screens)
      err("entry script bound to " + at(e.scene, e.screen) + ", beyond the scene's screens");
    for (const auto& w : e.wires) {
      auto parts = split(w);
      bool found = false;
      // The first part must be a placement covering this screen; the remaining parts are then
      // followed down through the children of its class, in any state.
      if (auto it = named.find({e.scene, parts[0]}); it != named.end())
        found = std::any_of(it->second.begin(), it->second.end(), [&](const Placement* p) {
          return e.screen >= p->first && e.screen <= p->last && classHoldsPath(c, p->cls, parts, 1);
        });
      if (!found) err("the entry script of " + at(e.scene, e.screen) + " wires " + w + ", which the screen lacks");
    }
  }
  // A screen has one entry script: a second module binding it would silently replace the
  // first's. What is bound by no module (a test planting a fault) is left to whoever bound it.
  std::map<std::pair<std::string, int>, std::string> binder;
  for (const auto& e : b.entries) {
    if (e.owner.empty()) continue;
    // The first owner stays in the map, and later ones are compared with it. Repeated bindings by
    // the same module pass.
    auto [it, fresh] = binder.try_emplace({e.scene, e.screen}, e.owner);
    if (!fresh && it->second != e.owner)
      err(at(e.scene, e.screen) + " is bound by two modules, " + it->second + " and " + e.owner);
  }
  for (const auto& [cls, state] : b.clipScripts) {
    const ClipClass* cc = c.clipClass(cls);
    if (!cc)
      err("state script bound to unknown clip class " + cls);
    else if (std::find(cc->scriptStates.begin(), cc->scriptStates.end(), state) == cc->scriptStates.end())
      err("state script bound to " + cls + " state " + std::to_string(state) + ", which the class gives none");
  }
  // The reverse of the loop above: a state the class declares as scripted needs a binding.
  // BoardAnimal_3 declares state 1, and PictureBoards binds it.
  const std::set<std::pair<std::string, int>> bound(b.clipScripts.begin(), b.clipScripts.end());
  for (const auto& cc : c.classes)
    for (int st : cc.scriptStates)
      if (!bound.count({cc.name, st}))
        err("clip class " + cc.name + " state " + std::to_string(st) + " has no script bound");
  std::set<std::string> assets(c.pictures.begin(), c.pictures.end());
  for (const auto& cc : c.classes) assets.insert(cc.name);
  for (const auto& sd : c.sounds) assets.insert(sd.name);
  for (const auto& a : b.assets)
    if (!assets.count(a)) err("the code creates asset " + a + ", which the catalogue lacks");
}

}  // namespace

// An empty result means no check found a fault. The scene index is built once for the last two
// checks and points into c, which must stay unchanged during the call.
std::vector<std::string> validate(const Content& c, const Bindings& b) {
  Errors errors;
  checkScenes(c, errors);
  checkMenu(c, errors);
  checkClasses(c, errors);
  const auto byScene = placementsByScene(c);
  checkPlacements(c, byScene, errors);
  checkBindings(c, byScene, b, errors);
  return errors;
}

}  // namespace lawha::content

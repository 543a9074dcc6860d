// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage.h"

#include <algorithm>

namespace lawha {

namespace {
// Dispatch screens and nested moves can chain; a chain this deep is a loop in the app's code.
constexpr int kMaxMoveDepth = 64;

// Cuts at each dot and keeps empty parts: "a.b" gives "a" and "b", "a." gives "a" and "", and an
// empty path gives one empty part. The bound is `<=` so that the part after a final dot is still
// taken; start then becomes size + 1 and ends the loop.
std::vector<std::string> splitPath(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    auto dot = path.find('.', start);
    if (dot == std::string_view::npos) dot = path.size();
    parts.emplace_back(path.substr(start, dot - start));
    start = dot + 1;
  }
  return parts;
}
}  // namespace

// The overlay joins the root after the screen layer, so it lies above it. addToRoot counts on it
// staying the root's last child.
Stage::Stage(const content::Content& content, Trace& trace)
    : content_(content),
      trace_(trace),
      root_(std::make_shared<DisplayObject>()),
      screenLayer_(std::make_shared<DisplayObject>()),
      overlay_(std::make_shared<DisplayObject>()) {
  root_->name = "root";
  screenLayer_->name = "screen";
  overlay_->name = "overlay";
  root_->addChild(screenLayer_);
  root_->addChild(overlay_);
}

Stage::~Stage() {
  // Listeners may capture the stage; drop them before the tree goes.
  root_->clearListenersDeep();
}

// Binding the same screen again replaces its script and wires, while the owners add up, each
// listed once.
void Stage::bindEntry(const std::string& scene, int screen, EntryScript script, std::vector<std::string> wires) {
  Bound& bound = entries_[{scene, screen}];
  bound.script = std::move(script);
  bound.wires = std::move(wires);
  if (std::find(bound.owners.begin(), bound.owners.end(), binder_) == bound.owners.end()) bound.owners.push_back(binder_);
}

void Stage::bindStateScript(const std::string& cls, int state, StateScript script) {
  stateScripts_[{cls, state}] = std::move(script);
}

void Stage::requireAssets(const std::vector<std::string>& names) {
  assets_.insert(assets_.end(), names.begin(), names.end());
}

// A screen bound under two owners yields two entries, both with the wires of the latest binding.
content::Bindings Stage::bindings() const {
  content::Bindings b;
  for (const auto& [key, bound] : entries_)
    for (const auto& owner : bound.owners) b.entries.push_back({key.first, key.second, bound.wires, owner});
  for (const auto& [key, _] : stateScripts_) b.clipScripts.push_back(key);
  b.assets = assets_;
  return b;
}

void Stage::fault(const std::string& what) {
  if (onFault) onFault(what);
}

// Scenes count from 0 and screens from 1. A scene of 3 screens takes 1 to 3; a negative scene
// index, as before the first screen is entered, fails here before it can index the table.
bool Stage::validScreen(int sceneIndex, int screen) const {
  return sceneIndex >= 0 && sceneIndex < static_cast<int>(content_.scenes.size()) && screen >= 1 &&
         screen <= content_.scenes[static_cast<std::size_t>(sceneIndex)].screens;
}

void Stage::start() {
  if (content_.scenes.empty()) return;
  enter(0, 1, true);
}

bool Stage::moveTo(const std::string& scene, int screen, bool play) {
  int idx = content_.sceneIndex(scene);
  if (!validScreen(idx, screen)) {
    fault("move to a screen the table lacks: " + scene + "/" + std::to_string(screen));
    return false;
  }
  return enter(idx, screen, play);
}

bool Stage::gotoAndStop(const std::string& scene, int screen) { return moveTo(scene, screen, false); }

bool Stage::gotoAndPlay(const std::string& scene, int screen) { return moveTo(scene, screen, true); }

bool Stage::gotoAndStop(int screen) {
  if (!validScreen(scene_, screen)) {
    fault("move to a screen the table lacks: " + currentScene() + "/" + std::to_string(screen));
    return false;
  }
  return enter(scene_, screen, false);
}

// Runs on across scenes: from screen 3 of a 3-screen scene it goes to screen 1 of the next one. It
// enters with play off, so stepping also halts a running timeline.
bool Stage::nextScreen() {
  if (scene_ < 0) return false;
  int sc = scene_, k = screen_ + 1;
  if (k > content_.scenes[static_cast<std::size_t>(sc)].screens) {
    if (sc + 1 >= static_cast<int>(content_.scenes.size())) {
      fault("step after the last screen");
      return false;
    }
    ++sc;
    k = 1;
  }
  return enter(sc, k, false);
}

bool Stage::prevScreen() {
  if (scene_ < 0) return false;
  int sc = scene_, k = screen_ - 1;
  if (k < 1) {
    if (sc == 0) {
      fault("step before the first screen");
      return false;
    }
    --sc;
    // Stepping back over a scene's start lands on the last screen of the scene before it, not its
    // first.
    k = content_.scenes[static_cast<std::size_t>(sc)].screens;
  }
  return enter(sc, k, false);
}

bool Stage::gotoLabel(const std::string& label, bool play) {
  if (scene_ < 0) return false;
  // Labels are keyed by screen number, so finding a screen by its label means a scan; the first
  // match is taken.
  for (const auto& [k, l] : content_.scenes[static_cast<std::size_t>(scene_)].labels)
    if (l == label) return enter(scene_, k, play);
  fault("move to a label the scene lacks: " + currentScene() + "/" + label);
  return false;
}

const std::string& Stage::currentScene() const {
  static const std::string none;
  return scene_ < 0 ? none : content_.scenes[static_cast<std::size_t>(scene_)].name;
}

std::optional<std::string> Stage::currentLabel() const {
  if (scene_ < 0) return std::nullopt;
  const auto& labels = content_.scenes[static_cast<std::size_t>(scene_)].labels;
  auto it = labels.find(screen_);
  if (it == labels.end()) return std::nullopt;
  return it->second;
}

// Every move ends here. On a change of scene the order is: leave steps and left hooks, new
// controls, current position, onEnter, entered hooks, entry script. Within a scene the hooks and
// leave steps are skipped. It returns true also when nothing had to be entered, and false when the
// nesting limit refuses the move.
bool Stage::enter(int sceneIndex, int screen, bool play) {
  // Set before the check for the shown screen, so gotoAndStop on that very screen still halts play
  // without running its entry script again.
  playing_ = play;
  if (sceneIndex == scene_ && screen == screen_) return true;  // the screen shown: enters nothing
  // An entry script may move on, which calls enter again before the outer call has returned. With
  // 64 such calls open the next one is refused, and play is switched off so that tick does not
  // carry the loop on.
  if (depth_ >= kMaxMoveDepth) {
    fault("moves nested too deep at " + content_.scenes[static_cast<std::size_t>(sceneIndex)].name);
    playing_ = false;
    return false;
  }
  ++depth_;
  const bool newScene = sceneIndex != scene_;
  if (scene_ >= 0 && newScene) {
    const std::string left = currentScene();
    runLeaveSteps(left);
    runHooks(leftHooks_, left);
  }
  changeOver(sceneIndex, screen);
  // Until this point currentScene() still names the scene being left, which is what the leave
  // steps and left hooks see. What follows sees the new position with its controls in place.
  scene_ = sceneIndex;
  screen_ = screen;
  ++entered_;
  const std::string& name = currentScene();
  if (onEnter) onEnter(name, screen);
  if (newScene) runHooks(enteredHooks_, name);
  auto it = entries_.find({name, screen});
  if (it != entries_.end() && it->second.script) {
    auto script = it->second.script;  // the script may rebind entries; keep our copy alive
    script();
  }
  --depth_;
  return true;
}

// Controls are keyed by their placement's index in the table. A placement spanning screens 2 to 4
// keeps the same object, with its state and listeners, on a move from 3 to 4; a move to 5 drops
// it, and coming back to 4 makes a fresh one.
void Stage::changeOver(int sceneIndex, int screen) {
  const std::string& sceneName = content_.scenes[static_cast<std::size_t>(sceneIndex)].name;
  std::vector<std::size_t> wanted;
  for (std::size_t i = 0; i < content_.placements.size(); ++i) {
    const auto& p = content_.placements[i];
    if (p.scene == sceneName && screen >= p.first && screen <= p.last) wanted.push_back(i);
  }
  // Lowest z first, since the order of adding is the order of the layer's children. The stable
  // sort leaves placements of equal z in table order.
  std::stable_sort(wanted.begin(), wanted.end(), [&](std::size_t a, std::size_t b) {
    return content_.placements[a].z < content_.placements[b].z;
  });

  // Controls the screen entered does not hold leave with their listeners.
  for (auto it = controls_.begin(); it != controls_.end();) {
    if (std::find(wanted.begin(), wanted.end(), it->first) == wanted.end()) {
      it->second->clearListenersDeep();
      it->second->removeFromParent();
      it = controls_.erase(it);
    } else {
      ++it;
    }
  }

  std::vector<std::shared_ptr<DisplayObject>> order;
  for (std::size_t i : wanted) {
    auto found = controls_.find(i);
    if (found == controls_.end()) {
      auto obj = instantiate(content_.placements[i]);
      controls_[i] = obj;
      order.push_back(obj);
    } else if (found->second->parent() == screenLayer_.get()) {
      order.push_back(found->second);  // lives on; an operation may have removed it, then it stays away
    }
  }
  // The layer is emptied and refilled because a new control may belong between two that stay.
  // Anything else put into the layer goes too. The loop runs over a copy, as removing a child
  // changes the list.
  for (const auto& c : std::vector<std::shared_ptr<DisplayObject>>(screenLayer_->children())) c->removeFromParent();
  for (auto& o : order) screenLayer_->addChild(o);

  names_.clear();
  // Runs in z order, so of two controls sharing a name the one with the higher z is found by it.
  // controls_ owns the objects; names_ refers to them weakly.
  for (std::size_t i : wanted) names_[content_.placements[i].name] = controls_[i];
}

// The kind the class states wins over the fallback, which serves for a class the catalogue lacks.
// Such an object is still made, without the class's data.
std::shared_ptr<DisplayObject> Stage::makeObject(const std::string& cls, content::Kind fallback) {
  const content::ClipClass* cc = content_.clipClass(cls);
  content::Kind kind = cc ? cc->kind : fallback;
  if (kind == content::Kind::Text) {
    auto t = std::make_shared<TextField>();
    t->cls = cls;
    if (cc) {
      t->width = cc->width;
      t->height = cc->height;
      t->pointerInput = cc->pointerInput;
    }
    return t;
  }
  auto c = std::make_shared<Clip>(this, cc, kind);
  c->cls = cls;
  return c;
}

// Placements of screens and children of clip states are made alike.
template <class Def>
std::shared_ptr<DisplayObject> Stage::make(const Def& def, double alpha) {
  auto obj = makeObject(def.cls, content::Kind::Clip);
  obj->name = def.name;
  obj->caption = def.caption;
  obj->x = def.x;
  obj->y = def.y;
  // A size of 0 or less in the definition means none is given and leaves the size the object
  // already has, such as a text class's own.
  if (def.width > 0) obj->width = def.width;
  if (def.height > 0) obj->height = def.height;
  obj->alpha = alpha;
  obj->visible = def.visible;
  // Comes after the fields above, so the object has its name, place and size before its first
  // state is set.
  if (Clip* c = obj->asClip()) c->start(def.state);
  return obj;
}

std::shared_ptr<DisplayObject> Stage::instantiate(const content::Placement& p) { return make(p, 1); }

std::shared_ptr<DisplayObject> Stage::makeChild(const content::ChildDef& def) { return make(def, def.alpha); }

std::shared_ptr<Clip> Stage::makeClip(const std::string& cls) {
  auto c = std::make_shared<Clip>(this, content_.clipClass(cls));
  // Set before start, because runStateScript looks scripts up by the clip's cls.
  c->cls = cls;
  c->start(1);
  return c;
}

void Stage::runStateScript(Clip& clip, int state) {
  auto it = stateScripts_.find({clip.cls, state});
  if (it == stateScripts_.end()) return;
  // A copy, so that a script which binds a new one for its own class and state does not destroy
  // itself while running.
  auto script = it->second;
  script(clip);
}

Ctl Stage::control(std::string_view path) const { return Ctl(find(path)); }

// The first part names a control of the screen or, failing that, a clip added to the root; each
// further part names a child of the one before. "menu.ok" finds menu, then its child ok. A control
// taken off the display is still found while its placement covers the screen, since controls_
// keeps it. A part that is missing gives null.
std::shared_ptr<DisplayObject> Stage::find(std::string_view path) const {
  auto parts = splitPath(path);
  if (parts.empty() || parts[0].empty()) return nullptr;
  std::shared_ptr<DisplayObject> obj;
  if (auto it = names_.find(parts[0]); it != names_.end()) obj = it->second.lock();
  if (!obj) {
    for (const auto& c : rootClips())
      if (c->name == parts[0]) obj = c;
  }
  for (std::size_t i = 1; obj && i < parts.size(); ++i) obj = obj->childByName(parts[i]);
  return obj;
}

std::vector<std::shared_ptr<DisplayObject>> Stage::screenControls() const {
  std::vector<std::shared_ptr<DisplayObject>> out;
  for (const auto& [_, obj] : controls_) out.push_back(obj);
  return out;
}

void Stage::addToRoot(const std::shared_ptr<DisplayObject>& obj) {
  if (!obj || obj == overlay_ || obj == screenLayer_) return;
  // Removed first so that the count below is right for an object already in the root. With screen
  // layer, A and overlay, taking A out leaves 2 children, and index 1 puts it back just under the
  // overlay.
  obj->removeFromParent();
  root_->addChildAt(obj, root_->children().size() - 1);  // below the overlay
}

std::vector<std::shared_ptr<DisplayObject>> Stage::rootClips() const {
  std::vector<std::shared_ptr<DisplayObject>> out;
  for (const auto& c : root_->children())
    if (c != screenLayer_ && c != overlay_) out.push_back(c);
  return out;
}

// The listener lasts as long as the scene shown at the time of the call: a leave step filed under
// that scene removes it. The step's id joins event name and listener id, so one id may serve
// several event types.
void Stage::addSceneListener(EventType type, const std::string& id, Handler handler) {
  display_.addListener(type, id, std::move(handler));
  addLeaveStep(currentScene(), std::string(eventName(type)) + ":" + id,
               [this, type, id] { display_.removeListener(type, id); });
}

// An id already waiting for the scene keeps its first step, and the new one is dropped. Code that
// runs on each entry of a screen can thus ask again without piling up steps.
void Stage::addLeaveStep(const std::string& scene, const std::string& id, std::function<void()> step) {
  auto& steps = leaveSteps_[scene];
  for (const auto& s : steps)
    if (s.first == id) return;
  steps.emplace_back(id, std::move(step));
}

void Stage::runLeaveSteps(const std::string& scene) {
  auto it = leaveSteps_.find(scene);
  if (it == leaveSteps_.end()) return;
  // Taken out of the map before running, so each step runs once, and a step added for this scene
  // meanwhile waits for the next time it is left.
  auto steps = std::move(it->second);
  leaveSteps_.erase(it);
  for (auto& [_, step] : steps) step();
}

// Unlike leave steps, these hooks stay and run at every change into the scene. A move between two
// screens of one scene does not run them.
void Stage::onSceneEntered(const std::string& scene, std::function<void()> step) {
  enteredHooks_[scene].push_back(std::move(step));
}

void Stage::onSceneLeft(const std::string& scene, std::function<void()> step) {
  leftHooks_[scene].push_back(std::move(step));
}

void Stage::runHooks(const std::map<std::string, std::vector<std::function<void()>>>& hooks, const std::string& scene) {
  auto it = hooks.find(scene);
  if (it == hooks.end()) return;
  auto steps = it->second;  // a hook may add hooks; run the ones there now
  for (auto& step : steps) step();
}

std::vector<std::string> Stage::leaveStepOwners() const {
  std::vector<std::string> out;
  for (const auto& [scene, steps] : leaveSteps_)
    if (!steps.empty()) out.push_back(scene);
  return out;
}

// One tick goes in a fixed order: note the playing clips, move to the next screen if the timeline
// plays, advance the noted clips, then tell the tick listeners, which therefore see the new screen
// and states.
void Stage::tick() {
  // Clips made during this tick (by the screen entered) show their first state for a whole tick.
  std::vector<std::shared_ptr<DisplayObject>> clips;
  std::vector<DisplayObject*> stack{root_.get()};
  while (!stack.empty()) {
    DisplayObject* o = stack.back();
    stack.pop_back();
    // Held by shared pointer, because entering a screen below may drop the last other reference to
    // a clip noted here.
    if (Clip* c = o->asClip(); c && c->playing()) clips.push_back(o->shared_from_this());
    for (const auto& ch : o->children()) stack.push_back(ch.get());
  }

  if (playing_ && scene_ >= 0) {
    const auto& sc = content_.scenes[static_cast<std::size_t>(scene_)];
    if (screen_ < sc.screens)
      enter(scene_, screen_ + 1, true);
    else if (scene_ + 1 < static_cast<int>(content_.scenes.size()))
      enter(scene_ + 1, 1, true);
    else
      playing_ = false;  // nothing after the last screen
  }

  // Clip animation: every playing clip still on the display shows its next state.
  for (auto& o : clips)
    if (root_->contains(o.get())) static_cast<Clip*>(o->asClip())->advance();

  Event e;
  e.type = EventType::Tick;
  e.target = &display_;
  display_.dispatch(e);
}

// True while a tick could change something: the timeline plays, a tick listener not listed in
// steadyTicks_ is present, or a clip with more than one state is playing.
bool Stage::needsTick() const {
  if (playing_) return true;
  for (const auto& [type, id] : display_.listeners())
    if (type == EventType::Tick && !steadyTicks_.count(id)) return true;
  std::vector<const DisplayObject*> stack{root_.get()};
  while (!stack.empty()) {
    const DisplayObject* o = stack.back();
    stack.pop_back();
    // A playing clip of one state has nothing to show next.
    if (const auto* c = dynamic_cast<const Clip*>(o); c && c->playing() && c->totalStates() > 1) return true;
    for (const auto& ch : o->children()) stack.push_back(ch.get());
  }
  return false;
}

bool Stage::key(Key k) {
  Event e;
  e.type = EventType::KeyDown;
  e.key = k;
  // What the platform shows over the app (a full-screen advert) has the screen, and so the
  // keys first; a key it keeps never reaches the app.
  const auto covers = overlay_->children();  // a handler may take its cover away
  // From the topmost cover down; hidden ones are passed over. One event object travels through all
  // covers and on to the application, so a default prevented by a cover that did not stop the
  // event still counts in the result.
  for (auto it = covers.rbegin(); it != covers.rend(); ++it) {
    if (!(*it)->visible) continue;
    e.target = it->get();
    (*it)->dispatch(e);
    if (e.stopped) return e.defaultPrevented;
  }
  e.target = &application_;
  application_.dispatch(e);
  return e.defaultPrevented;
}

}  // namespace lawha

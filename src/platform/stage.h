// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display runtime: the scene table, the playhead, the root display list and the tick.
// Implements the four moves, playing on, entering screens (change-over of controls, control
// lookup, entry script) and pointer routing.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/content.h"
#include "platform/control.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/trace.h"

namespace lawha {

class Stage : public ClipHost {
 public:
  using EntryScript = std::function<void()>;
  using StateScript = std::function<void(Clip&)>;

  Stage(const content::Content& content, Trace& trace);
  ~Stage() override;
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  const content::Content& content() const { return content_; }

  // --- The code side of the content contract.
  // `wires` names the controls the script connects, so the validator can check the screen has them.
  void bindEntry(const std::string& scene, int screen, EntryScript script, std::vector<std::string> wires = {});
  void bindStateScript(const std::string& cls, int state, StateScript script);
  void requireAssets(const std::vector<std::string>& names);
  content::Bindings bindings() const;
  // Who binds from now on (a module's name), so the validator can tell two binders of one screen apart.
  void setBinder(std::string owner) { binder_ = std::move(owner); }

  // Enters screen 1 of the first scene and plays on.
  void start();

  // --- Moves. Each returns false (and reports a fault) when the target is not in the table.
  bool gotoAndStop(const std::string& scene, int screen);
  bool gotoAndPlay(const std::string& scene, int screen);
  bool gotoAndStop(int screen);  // a screen of the current scene
  bool nextScreen();
  bool prevScreen();
  bool gotoLabel(const std::string& label, bool play);
  void stop() { playing_ = false; }
  void play() { playing_ = true; }
  bool playing() const { return playing_; }

  // --- Queries.
  const std::string& currentScene() const;
  int currentScreen() const { return screen_; }
  std::optional<std::string> currentLabel() const;
  long long screensEntered() const { return entered_; }

  // --- Controls of the screen shown and clips on the root. PATH is "name" or "name.child".
  Ctl control(std::string_view path) const;
  std::shared_ptr<DisplayObject> find(std::string_view path) const;
  std::vector<std::shared_ptr<DisplayObject>> screenControls() const;

  DisplayObject& root() { return *root_; }
  const DisplayObject& root() const { return *root_; }
  // Clips added here stay above every screen until removed.
  void addToRoot(const std::shared_ptr<DisplayObject>& obj);
  // Above everything the app shows: what the platform itself draws (adverts of the advertising
  // package). Not one of the app's root clips.
  DisplayObject& overlay() { return *overlay_; }
  std::vector<std::shared_ptr<DisplayObject>> rootClips() const;
  // A new clip of a catalogue class, at its state 1 (not yet on the display).
  std::shared_ptr<Clip> makeClip(const std::string& cls);

  // --- Listeners that belong to no control.
  EventTarget& display() { return display_; }          // per-frame tick, pointer events anywhere
  EventTarget& application() { return application_; }  // keys
  // A display-wide listener owned by the scene shown: leaving the scene removes it.
  void addSceneListener(EventType type, const std::string& id, Handler handler);
  // A per-frame listener that only keeps what shows in step with state that events change:
  // once it has run after the last event, running it again changes nothing, so it keeps no
  // window awake.
  void markSteadyTick(const std::string& id) { steadyTicks_.insert(id); }
  // Steps run once when the playhead leaves the scene (any way out), then forgotten.
  void addLeaveStep(const std::string& scene, const std::string& id, std::function<void()> step);
  void runLeaveSteps(const std::string& scene);
  std::vector<std::string> leaveStepOwners() const;  // scenes that have leave steps pending

  // --- Scene lifecycle. `entered` runs when the playhead comes into the scene from another
  // scene (or at start), after the screen's controls changed over and before its entry
  // script; `left` runs when it goes on into another scene, after the scene's leave steps.
  // Both hold for the whole run, in the order added.
  void onSceneEntered(const std::string& scene, std::function<void()> step);
  void onSceneLeft(const std::string& scene, std::function<void()> step);

  // --- Time and input.
  void tick();  // playing on, clip animation, per-frame listeners
  // Whether the next tick can change anything by itself: the playhead plays on, a clip
  // animates, or a per-frame listener that is not steady listens. When not, and nothing else
  // is pending, a window may sleep until the next event.
  bool needsTick() const;
  // Down, move or up at a root point, wherever it lies (off the stage too); or the pointer
  // leaving the display or coming back onto it (PointerLeave, PointerEnter) at that point.
  void pointer(EventType type, double rootX, double rootY);
  // Down, up and click on one control, as a finger that lands exactly on it.
  void tap(const std::shared_ptr<DisplayObject>& obj);
  void pointerOn(const std::shared_ptr<DisplayObject>& obj, EventType type);
  // Returns true when a handler suppressed the key's default action. What shows in the
  // overlay hears the key before the app does.
  bool key(Key k);
  std::shared_ptr<DisplayObject> hitTest(double rootX, double rootY) const;

  // Faults of the app's own code (a move to a screen the table lacks); tests and the monkey watch them.
  std::function<void(const std::string&)> onFault;
  // Called after each screen is entered (before its entry script), for traces.
  std::function<void(const std::string& scene, int screen)> onEnter;

  // ClipHost
  std::shared_ptr<DisplayObject> makeChild(const content::ChildDef& def) override;
  void runStateScript(Clip& clip, int state) override;

 private:
  struct Bound {
    EntryScript script;
    std::vector<std::string> wires;
    std::vector<std::string> owners;  // every binder of the screen, in the order they bound it
  };
  bool enter(int sceneIndex, int screen, bool play);
  void changeOver(int sceneIndex, int screen);
  bool moveTo(const std::string& scene, int screen, bool play);
  template <class Def>
  std::shared_ptr<DisplayObject> make(const Def& def, double alpha);
  std::shared_ptr<DisplayObject> instantiate(const content::Placement& p);
  std::shared_ptr<DisplayObject> makeObject(const std::string& cls, content::Kind fallback);
  void fault(const std::string& what);
  void runHooks(const std::map<std::string, std::vector<std::function<void()>>>& hooks, const std::string& scene);
  void dispatchBubbling(const std::shared_ptr<DisplayObject>& target, Event& e);
  void rollOverAndOut(const std::shared_ptr<DisplayObject>& hit, const Event& e);
  bool validScreen(int sceneIndex, int screen) const;

  const content::Content& content_;
  Trace& trace_;
  std::shared_ptr<DisplayObject> root_;
  std::shared_ptr<DisplayObject> screenLayer_;
  std::shared_ptr<DisplayObject> overlay_;
  EventTarget display_;
  EventTarget application_;

  int scene_ = -1;
  int screen_ = 0;
  bool playing_ = false;
  long long entered_ = 0;
  int depth_ = 0;

  std::map<std::pair<std::string, int>, Bound> entries_;
  std::map<std::pair<std::string, int>, StateScript> stateScripts_;
  std::vector<std::string> assets_;
  std::string binder_;

  std::map<std::size_t, std::shared_ptr<DisplayObject>> controls_;  // placement index -> object
  std::map<std::string, std::weak_ptr<DisplayObject>> names_;       // instance name -> control

  std::map<std::string, std::vector<std::pair<std::string, std::function<void()>>>> leaveSteps_;
  std::map<std::string, std::vector<std::function<void()>>> enteredHooks_, leftHooks_;
  std::set<std::string> steadyTicks_;

  std::weak_ptr<DisplayObject> downTarget_;
  std::vector<std::weak_ptr<DisplayObject>> overChain_;
};

}  // namespace lawha

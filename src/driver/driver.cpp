// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/driver.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <span>
#include <sstream>

#include "modules.h"
#include "app/build_config.h"
#include "content/content.h"
#include "driver/invariants.h"
#include "driver/monkey.h"
#include "platform/curl_downloader.h"
#include "platform/headless.h"
#include "platform/web_address.h"
#include "render/paint.h"
#include "render/pixels.h"
#include "render/renderer.h"

namespace lawha {

namespace {

// Keeps only a reference to the stream, so the stream has to outlive the trace.
class StreamTrace : public Trace {
 public:
  explicit StreamTrace(std::ostream& out) : out_(out) {}

 protected:
  // Ends the line without flushing; runDriver flushes once, after the whole script has run.
  void emit(std::string_view text) override { out_ << text << '\n'; }

 private:
  std::ostream& out_;
};

// The whole text has to be a number: "12x" fails because strtod stops at the x. The empty text is
// refused first, since strtod would stop at its end and look successful. `v` is written even when
// the answer is false.
bool parseNumber(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  // isfinite turns away "inf", "nan" and overflowing text such as "1e999", which strtod itself
  // accepts.
  return end && *end == '\0' && std::isfinite(v);
}

// A whole number in [lo, hi]: what a count or an index of the script may be before it
// becomes an integer (a larger double has no integer to become).
bool parseWhole(const std::string& s, double lo, double hi, double& v) {
  // The form of the text does not matter, only its value: "3.0" and "1e3" pass as 3 and 1000,
  // "2.5" fails.
  return parseNumber(s, v) && v == std::floor(v) && v >= lo && v <= hi;
}

// No command is longer: a path of ten thousand names is none of the app's.
constexpr std::size_t kMaxLineBytes = 4096;

// Reads one line of at most kMaxLineBytes into `line`, dropping the rest of a longer one
// unread into memory; false at the end of the script. `whole` says whether it fitted.
bool readLine(std::istream& in, std::string& line, bool& whole) {
  // Both results are reset first, because run passes the same two variables for each line.
  line.clear();
  whole = true;
  // Bytes are taken straight from the buffer, past the stream's own reading functions, so this
  // function has to set the end-of-file state itself.
  std::streambuf* buf = in.rdbuf();
  if (!buf || !in) return false;
  bool any = false;
  // `c` is an int so that the end marker stays distinct from every byte value, 0xFF included.
  for (int c; (c = buf->sbumpc()) != std::char_traits<char>::eof();) {
    any = true;
    // The newline is consumed but not stored. An empty line therefore returns true with `line`
    // empty, and command ignores it.
    if (c == '\n') return true;
    // Byte 4096 is still stored and byte 4097 clears `whole`. Reading goes on to the newline
    // either way, so the next call starts on a fresh line and not in the tail of this one.
    if (line.size() < kMaxLineBytes)
      line.push_back(static_cast<char>(c));
    else
      whole = false;
  }
  // A last line without a newline still counts, since `any` is true. The end-of-file bit alone
  // does not make the stream test false, so the next call reads again, gets nothing and returns
  // false.
  in.setstate(std::ios::eofbit);
  return any;
}

// The tint is passed on only when `tinted` is set; otherwise an empty optional is printed,
// whatever value `tint` holds.
std::string tintText(const DisplayObject& o) { return printValue(o.tinted ? std::optional<Tint>(o.tint) : std::nullopt); }

// Any run of white space separates words, so leading, trailing and doubled blanks give no empty
// words, and a carriage return at the end of a line is dropped.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream is(line);
  std::string w;
  while (is >> w) out.push_back(w);
  return out;
}

// One app on headless services, driven by text commands. Each command that has words is run, then
// the services settle, then the invariants are checked, and all results go to the trace. start has
// to come before the first command.
class Session : public DriverSession {
 public:
  // Members are built in the order they are declared, not in the order of this list. `headless_`
  // has to come first, because servicesFor sets it up while `app_` is being built, and
  // `invariants_` reads the settings directory only after that.
  Session(const DriverOptions& opts, Trace& trace)
      : trace_(trace),
        headless_(content::embedded(), trace_, opts.seed),
        app_(content::embedded(), servicesFor(opts), trace_),
        invariants_(app_, headless_.files->dir()) {
    headless_.random.queue(opts.fractions);
    // An advert mode that does not parse falls back to Ok here; the command line refuses such a
    // mode earlier, but options may also be filled in by code.
    headless_.ads.setMode(parseSimAdMode(opts.ads).value_or(SimAdMode::Ok));
    Stage& st = app_.stage();
    // Both hooks hold `this`, so the session has to stay where it was built. Each writes its trace
    // line before telling the invariants.
    st.onEnter = [this](const std::string& scene, int screen) {
      trace_.line("enter " + scene + "/" + std::to_string(screen));
      invariants_.entered(scene, screen);
    };
    st.onFault = [this](const std::string& what) {
      trace_.line("fault " + what);
      invariants_.fault(what);
    };
    // Runs last, with the hooks in place but the app not yet started.
    if (opts.beforeStart) opts.beforeStart(app_);
  }

  App& app() override { return app_; }
  HeadlessServices& services() override { return headless_; }
  std::vector<std::string> validate() const override { return app_.validate(); }
  bool ended() const override { return headless_.host.exited(); }
  const std::optional<std::string>& violation() const override { return violation_; }

 private:
  // Called from the constructor's initialiser list, before `app_` and `invariants_` exist, so it
  // may use only `headless_` and the options.
  Services servicesFor(const DriverOptions& opts) {
    // An empty settings directory in the options means the default one.
    headless_.useSettingsDir(opts.settingsDir.empty() ? FileStorage::defaultDir() : std::filesystem::path(opts.settingsDir));
    // With `offline` set no downloader is put in, and `headless_` keeps what it has by itself.
    if (!opts.offline) headless_.useNetwork(std::make_unique<CurlDownloader>(headless_.loop));
    headless_.promoHost = opts.promoHost;
    headless_.sound.usePlaces(SoundPlaces::standard(opts.assets));
    return headless_.services();
  }

 public:

  // The invariants are told first, so that a screen entered while the app starts is already
  // counted by them.
  void start() override {
    invariants_.starting();
    app_.start();
    settle();
    check();
  }

  // The entry for one line of text, from run or from another holder of the session. It repeats
  // readLine's length limit because text given directly never went through readLine.
  void command(const std::string& text) override {
    if (text.size() > kMaxLineBytes) return tooLong();
    std::string line = text;
    // A # starts a comment wherever it stands, even inside a word: "tap a#b" runs as "tap a". No
    // path or name in a command can contain one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    auto w = words(line);
    // A blank or comment line stops here, without settling or checking.
    if (w.empty()) return;
    command(w, line);
    settle();
    check();
  }

  // Starts the app itself, so the caller must not. Once the app has exited, the rest of the script
  // is left unread.
  void run(std::istream& script) {
    start();
    std::string line;
    bool whole = true;
    while (!ended() && readLine(script, line, whole)) {
      if (whole)
        command(line);
      else
        tooLong();
    }
  }

 private:
  void settle() { headless_.settle(); }
  void fail(const std::string& why) { trace_.line("! " + why); }
  void tooLong() { fail("line too long: more than " + std::to_string(kMaxLineBytes) + " bytes"); }
  // `violation_` keeps the first violation for good, while the trace gets each distinct text once:
  // one that lasts over 100 commands gives a single line.
  void check() {
    auto v = invariants_.check();
    if (!v) return;
    if (!violation_) violation_ = v;
    if (reported_.insert(*v).second) trace_.line("violation " + *v);
  }

  // Runs the event loop without ticks until no download is running, for at most 10 s.
  void wait() {
    // The steady clock is used so that a change of the system time cannot stretch or cut the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline is tested before each poll, so the wait can overrun by one round. Work queued
    // on the loop may end the app, hence the second condition.
    while (headless_.downloads.busy() && !ended()) {
      if (std::chrono::steady_clock::now() >= deadline) return fail("downloads still running after 10 s");
      headless_.downloads.poll(50);
      headless_.loop.runPending();
    }
  }

  // Stops early when a tick makes the app exit, so a large count costs nothing after that. Zero
  // runs no tick.
  void tick(long long n) {
    for (long long i = 0; i < n && !ended(); ++i) {
      headless_.tick(app_.stage());
    }
  }

  // The control at PATH, or nothing after saying why a finger cannot reach it.
  std::shared_ptr<DisplayObject> reachable(const std::string& path) {
    auto obj = app_.stage().find(path);
    if (!obj) {
      fail("absent " + path);
      return nullptr;
    }
    // A control can be found and still be out of reach: it or something above it is not shown, or
    // it is no longer under the root. Both cases are traced as hidden, not absent.
    if (!obj->shownInTree() || !app_.stage().root().contains(obj.get())) {
      fail("hidden " + path);
      return nullptr;
    }
    return obj;
  }

  // The clips of class CLS on the root that are shown, in the order they were added.
  std::vector<std::shared_ptr<DisplayObject>> shownChildren(const std::string& cls) {
    // Only clips directly on the root are looked at, and only their own `visible` flag.
    std::vector<std::shared_ptr<DisplayObject>> out;
    for (const auto& c : app_.stage().rootClips())
      if (c->cls == cls && c->visible) out.push_back(c);
    return out;
  }
  // `k` counts from 1 among the shown clips alone, so hiding an earlier one shifts the numbers. 0
  // or a number past the end gives null.
  std::shared_ptr<DisplayObject> shownChild(const std::string& cls, std::size_t k) {
    auto all = shownChildren(cls);
    return k >= 1 && k <= all.size() ? all[k - 1] : nullptr;
  }

  using Words = std::vector<std::string>;

  // One command of the grammar: its first word, its second where that is fixed, how many
  // words it takes, and what it does.
  struct Command {
    const char* name;
    const char* second;  // nullptr: any
    // Both limits count the command's own words: "print scene" is 2 and "print field NAME" is 3.
    std::size_t minWords, maxWords;
    void (Session::*run)(const Words& w, const std::string& line);
  };
  // The largest size there is, so that as a `maxWords` it sets no upper limit.
  static constexpr std::size_t kAny = static_cast<std::size_t>(-1);
  static std::span<const Command> commands();

  // The first row that fits wins. Rows that share a first word are told apart by length or second
  // word: "tap PATH" has 2 words, "tap child CLASS K" has 4. The length is tested before w[1] is
  // read, so a row with a fixed second word needs `minWords` of at least 2.
  void command(const Words& w, const std::string& line) {
    for (const Command& c : commands())
      if (w[0] == c.name && w.size() >= c.minWords && w.size() <= c.maxWords && (!c.second || w[1] == c.second))
        return (this->*c.run)(w, line);
    fail("unknown command: " + line);
  }

  void tickCommand(const Words& w, const std::string& line) {
    // A bare "tick" keeps this 1 and runs one tick.
    double n = 1;
    // The table lets through any number of words, so "tick 1 2" is refused here as a bad command
    // and not as an unknown one. The upper limit keeps the later cast to an integer in range.
    if (w.size() > 2 || (w.size() == 2 && !parseWhole(w[1], 0, 1e7, n)))
      return fail("bad command: " + line);
    tick(static_cast<long long>(n));
  }

  // tap, down or up PATH.
  void press(const Words& w, const std::string&) {
    // The table sends only "tap", "down" and "up" here, so anything that is neither of the first
    // two is a release. reachable has already traced the reason when it gives null.
    auto obj = reachable(w[1]);
    if (!obj) return;
    if (w[0] == "tap")
      app_.stage().tap(obj);
    else
      app_.stage().pointerOn(obj, w[0] == "down" ? EventType::PointerDown : EventType::PointerUp);
  }

  // tap or down child CLASS K.
  void pressChild(const Words& w, const std::string& line) {
    // w is the four words "tap child CLASS K", so the class is w[2] and the number w[3].
    double k = 0;
    if (!parseWhole(w[3], 1, 1e6, k)) return fail("bad command: " + line);
    auto obj = shownChild(w[2], static_cast<std::size_t>(k));
    if (!obj) return fail("no child " + w[2] + " " + w[3]);
    // A finger on the middle of the clip: whatever is drawn there takes the press.
    Point at = obj->localToRoot({obj->width / 2, obj->height / 2});
    // The point was worked out before the press, so the release below lands on the same spot even
    // if the press moved the clip or took it away.
    app_.stage().pointer(EventType::PointerDown, at.x, at.y);
    if (w[0] == "tap") app_.stage().pointer(EventType::PointerUp, at.x, at.y);
  }

  // Sends a raw event at stage coordinates, with no check that a control lies there.
  void pointer(const Words& w, const std::string& line) {
    static const std::pair<const char*, EventType> kMoves[] = {{"down", EventType::PointerDown},
                                                               {"move", EventType::PointerMove},
                                                               {"up", EventType::PointerUp},
                                                               {"leave", EventType::PointerLeave},
                                                               {"enter", EventType::PointerEnter}};
    double x = 0, y = 0;
    // The coordinates are checked before the move's name. Any finite number passes, so points off
    // the stage and negative ones can be sent too.
    if (!parseNumber(w[2], x) || !parseNumber(w[3], y)) return fail("bad command: " + line);
    for (const auto& [name, type] : kMoves)
      if (w[1] == name) return app_.stage().pointer(type, x, y);
    fail("bad command: " + line);
  }

  // A move the app's code makes (a quiz done, a board's jump), to reach a screen directly.
  void gotoCommand(const Words& w, const std::string& line) {
    Stage& st = app_.stage();
    double k = 0;
    // The screen is the last word, since a scene's name may itself hold blanks.
    if (!parseWhole(w.back(), 1, 1e6, k)) return fail("bad command: " + line);
    std::string scene = w[1];
    // Joins the words between the command and the screen: "goto Scene 25 3" gives the scene "Scene
    // 25" and screen 3. Several blanks in the script come out as one.
    for (std::size_t i = 2; i + 1 < w.size(); ++i) scene += " " + w[i];
    const auto* def = st.content().scene(scene);
    // Checked against the content first, so a wrong name or number becomes a trace line and never
    // reaches the stage: "Scene 25" has 9 screens, so screen 10 is refused.
    if (!def || k > def->screens) return fail("no screen " + scene + "/" + formatNumber(k));
    st.gotoAndStop(scene, static_cast<int>(k));
  }

  // The stage's answer to the key is dropped on purpose; the trace does not say whether the app
  // took it.
  void keyCommand(const Words& w, const std::string& line) {
    static const std::pair<const char*, Key> kKeys[] = {{"back", Key::Back}, {"menu", Key::Menu}, {"other", Key::Other}};
    for (const auto& [name, key] : kKeys)
      if (w[1] == name) return static_cast<void>(app_.stage().key(key));
    fail("bad command: " + line);
  }

  void waitCommand(const Words&, const std::string&) { wait(); }

  void soundEnd(const Words&, const std::string&) {
    if (!headless_.sound.endNow()) fail("no sound playing");
  }

  // Taps the advert's own close control through the stage, so that closing runs the same listeners
  // as a finger would.
  void adClose(const Words&, const std::string&) {
    auto close = headless_.ads.closeControl();
    if (!close) return fail("no advert showing");
    app_.stage().tap(close);
  }

  // --- print

  void printScene(const Words&, const std::string&) {
    // The label is added only when there is one, so a reader of the trace must not count on it.
    Stage& st = app_.stage();
    std::string s = "scene " + st.currentScene() + "/" + std::to_string(st.currentScreen());
    if (auto l = st.currentLabel()) s += " label=" + *l;
    trace_.line(s);
  }

  void printField(const Words& w, const std::string&) {
    if (auto v = app_.root().fields.print(w[2]))
      trace_.line("field " + w[2] + "=" + *v);
    else
      fail("no field " + w[2]);
  }

  void printControl(const Words& w, const std::string&) {
    Stage& st = app_.stage();
    auto obj = st.find(w[2]);
    // A control an operation took off the display is as absent as one the screen lacks.
    if (!obj || !st.root().contains(obj.get())) return trace_.line("control " + w[2] + " absent");
    // Only clips have a state; any other control is printed with state 1.
    Clip* c = obj->asClip();
    trace_.line("control " + w[2] + " state=" + std::to_string(c ? c->state() : 1) +
                " visible=" + (obj->visible ? "1" : "0") + " x=" + formatNumber(obj->x) +
                " y=" + formatNumber(obj->y) + " sx=" + formatNumber(obj->scaleX) +
                " sy=" + formatNumber(obj->scaleY) + " alpha=" + formatNumber(obj->alpha) +
                " w=" + formatNumber(obj->width) + " h=" + formatNumber(obj->height) + " tint=" + tintText(*obj));
  }

  void printText(const Words& w, const std::string&) {
    auto obj = app_.stage().find(w[2]);
    // The cast below relies on this test: an object of kind Text is taken to be a TextField. A
    // field that is off the display is still printed.
    if (!obj || obj->kind() != content::Kind::Text) return fail("no text field " + w[2]);
    // One trace line per command: the trace prints line breaks as \n.
    trace_.line("text " + w[2] + "=" + static_cast<TextField&>(*obj).text.value());
  }

  void printAlpha(const Words& w, const std::string& line) {
    Stage& st = app_.stage();
    double x = 0, y = 0;
    if (!parseNumber(w[3], x) || !parseNumber(w[4], y)) return fail("bad command: " + line);
    // Repeats the coordinates as they were typed, so "1.0" stays "1.0" in the trace.
    const std::string at = "alpha " + w[2] + " " + w[3] + " " + w[4];
    auto obj = st.find(w[2]);
    if (!obj || !st.root().contains(obj.get())) return trace_.line(at + " absent");
    // Rounded to two decimals, so tiny differences in drawing do not change a trace: 0.5019 prints
    // as 0.5.
    trace_.line(at + "=" + formatNumber(std::round(render::opacityAt(*obj, x, y) * 100) / 100));
  }

  // Lists hidden clips too, with visible=0, unlike "print count", which counts only the shown
  // ones.
  void printChildren(const Words&, const std::string&) {
    for (const auto& c : app_.stage().rootClips())
      trace_.line("child " + c->cls + " x=" + formatNumber(c->x) + " y=" + formatNumber(c->y) +
                  " visible=" + (c->visible ? "1" : "0") + " sx=" + formatNumber(c->scaleX) +
                  " sy=" + formatNumber(c->scaleY) + " rotation=" + formatNumber(c->rotation));
  }

  // A class with no shown clip, or an unknown one, prints 0 and is no failure.
  void printCount(const Words& w, const std::string&) {
    trace_.line("count " + w[2] + "=" + std::to_string(shownChildren(w[2]).size()));
  }

  void printListenersOf(const Words& w, const std::string&) {
    auto obj = app_.stage().find(w[2]);
    if (!obj) return fail("absent " + w[2]);
    for (const auto& [type, id] : obj->listeners()) trace_.line("listener " + std::string(eventName(type)) + " " + id);
  }

  // The display's listeners come first, then the application's. With none on either, nothing is
  // printed.
  void printListeners(const Words&, const std::string&) {
    Stage& st = app_.stage();
    for (const auto& [type, id] : st.display().listeners())
      trace_.line("listener " + std::string(eventName(type)) + " " + id);
    for (const auto& [type, id] : st.application().listeners())
      trace_.line("listener " + std::string(eventName(type)) + " " + id);
  }

  // What the control at a path, or the K-th shown clip of a class on the root, shows now.
  void printAsset(const Words& w, const std::string& line) {
    std::shared_ptr<DisplayObject> obj;
    std::string path = w[2];
    // The table allows 3 to 5 words. Five with "child" pick a clip by class and number, three name
    // a path, and the rest is refused. "print asset child" therefore looks for a control named
    // child.
    if (w.size() == 5 && w[2] == "child") {
      double k = 0;
      if (!parseWhole(w[4], 1, 1e6, k)) return fail("bad command: " + line);
      path = "child " + w[3] + " " + w[4];
      obj = shownChild(w[3], static_cast<std::size_t>(k));
    } else if (w.size() == 3) {
      obj = app_.stage().find(path);
      // A control taken off the display is treated as absent, as in "print control".
      if (obj && !app_.stage().root().contains(obj.get())) obj = nullptr;
    } else {
      return fail("bad command: " + line);
    }
    if (!obj) return trace_.line("asset " + path + " absent");
    trace_.line("asset " + path + " " + render::describeArt(*obj));
  }

  void printSound(const Words& w, const std::string&) {
    if (auto d = headless_.sound.describe(w[2]))
      trace_.line(*d);
    else
      fail("no sound " + w[2]);
  }

  void printStrokesCommand(const Words&, const std::string&) { printStrokes(); }

  // The stroke layers drawn on the shown screen's `board`, in drawing order. An erased layer
  // stays on the board with nothing in it: no colour, no width, no points.
  void printStrokes() {
    Stage& st = app_.stage();
    auto board = st.find("board");
    if (!board) return fail("absent board");
    // Plain pointers are enough, because the walk and the printing do not change the tree that
    // owns the shapes.
    std::vector<const Shape*> shapes;
    // A std::function and not a plain lambda, because it calls itself by name.
    std::function<void(const DisplayObject&)> collect = [&](const DisplayObject& o) {
      for (const auto& c : o.children()) {
        // A shape is noted before its own children are searched, so parents come before children
        // and siblings keep their order.
        if (const auto* shape = dynamic_cast<const Shape*>(c.get())) shapes.push_back(shape);
        collect(*c);
      }
    };
    collect(*board);
    int i = 0;
    for (const Shape* shape : shapes) {
      std::size_t points = 0;
      // Points are summed over all strokes of the layer, while colour and width come from its
      // first stroke. A layer with strokes of 3 and 5 steps prints points=8.
      for (const auto& s : shape->strokes.value()) points += s.steps.size();
      std::uint32_t color = shape->strokes.value().empty() ? 0 : shape->strokes.value().front().color;
      double width = shape->strokes.value().empty() ? 0 : shape->strokes.value().front().width;
      char hex[16];
      // The mask keeps the number to six digits, so the text is 8 characters and fits `hex`.
      // Leading zeros stay: 0x00FF00.
      std::snprintf(hex, sizeof hex, "0x%06X", static_cast<unsigned>(color & 0xFFFFFFu));
      bool shown = st.root().contains(shape) && shape->shownInTree();
      trace_.line("stroke " + std::to_string(++i) + " color=" + hex + " width=" + formatNumber(width) +
                  " points=" + std::to_string(points) + " shown=" + (shown ? "1" : "0"));
    }
  }

  Trace& trace_;
  // Declared before `app_` and `invariants_`, so it is built before them and destroyed after them.
  // The app uses these services as long as it lives.
  HeadlessServices headless_;
  App app_;
  Invariants invariants_;
  std::optional<std::string> violation_;
  std::set<std::string> reported_;
};

// A new command needs a row here and a method with the signature of `run`. Where several rows
// share a first word, their lengths or second words have to keep them apart.
std::span<const Session::Command> Session::commands() {
  static const Command table[] = {
      {"tick", nullptr, 1, kAny, &Session::tickCommand},
      {"tap", nullptr, 2, 2, &Session::press},
      {"down", nullptr, 2, 2, &Session::press},
      {"up", nullptr, 2, 2, &Session::press},
      {"tap", "child", 4, 4, &Session::pressChild},
      {"down", "child", 4, 4, &Session::pressChild},
      {"pointer", nullptr, 4, 4, &Session::pointer},
      {"goto", nullptr, 3, kAny, &Session::gotoCommand},
      {"key", nullptr, 2, 2, &Session::keyCommand},
      {"wait", nullptr, 1, 1, &Session::waitCommand},
      {"sound", "end", 2, 2, &Session::soundEnd},
      {"ad", "close", 2, 2, &Session::adClose},
      {"print", "scene", 2, 2, &Session::printScene},
      {"print", "field", 3, 3, &Session::printField},
      {"print", "control", 3, 3, &Session::printControl},
      {"print", "text", 3, 3, &Session::printText},
      {"print", "alpha", 5, 5, &Session::printAlpha},
      {"print", "children", 2, 2, &Session::printChildren},
      {"print", "count", 3, 3, &Session::printCount},
      {"print", "listeners", 3, 3, &Session::printListenersOf},
      {"print", "listeners", 2, 2, &Session::printListeners},
      {"print", "sound", 3, 3, &Session::printSound},
      {"print", "asset", 3, 5, &Session::printAsset},
      {"print", "strokes", 2, 2, &Session::printStrokesCommand},
  };
  // The span only points at the table, which is static and so outlives every caller.
  return table;
}

}  // namespace

// The session keeps a reference to `trace`, which has to outlive it.
std::unique_ptr<DriverSession> makeSession(const DriverOptions& opts, Trace& trace) {
  return std::make_unique<Session>(opts, trace);
}

// Written by hand, apart from the advert modes and the variable's name, so a change to kOptions
// has to be repeated here.
void printOptions(std::ostream& out) {
  out << "Usage: lawha [OPTIONS]            the app in a window\n"
         "       lawha --headless [OPTIONS]  the app on headless services, fed a script or the monkey\n"
         "Options take their value as --option VALUE or as --option=VALUE.\n"
         "\n"
         "Window:\n"
         "  --fullscreen          fill the screen (F11 turns it on and off)\n"
         "  --verbose             write the app's debug lines to standard error (or set " << kVerboseVariable << "=1)\n"
         "  --report-first-frame  print \"first-frame SECONDS\" (monotonic clock) once the first frame shows\n"
         "\n"
         "Headless driver:\n"
         "  --headless            run without a window\n"
         "  --script FILE         the driver script to run (- for standard input)\n"
         "  --monkey N            N random events checked against the app's invariants\n"
         "  --screenshot FILE     write the stage as a PNG once the script has run\n"
         "  --screenshot-size WxH the screenshot's size in pixels (default 800x480)\n"
         "\n"
         "Both:\n"
         "  --seed N              the random source's seed (default 1)\n"
         "  --random F1,F2,...    fractions in [0,1) the random source gives first\n"
         "  --settings-dir DIR    where the settings stores are kept\n"
         "  --assets DIR          sound files named after their classes (CLASS.wav, CLASS.ogg), played\n"
         "                        instead of voices, recordings and tones\n"
         "  --offline             every download fails at once\n"
         "  --promo-host URL      where the exit panel fetches its promotions\n"
         "  --ads MODE            the simulated adverts: " << kSimAdModes << "\n"
         "  -h, --help            print this and exit\n"
         "  -V, --version         print the version and exit\n"
         "\n"
         "Keys in the window:\n"
         "  Escape                the phone's Back key (where the app does not take it, it leaves the app)\n"
         "  Menu                  the phone's Menu key\n"
         "  F11                   full screen on and off; the stage keeps its shape between black bars\n"
         "Mouse and touch are the finger.\n";
}

void printVersion(std::ostream& out) {
  out << "lawha " << build::kVersion << "\n"
         "Copyright (C) 2026 the Lawha developers.\n"
         "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

// Returns the exit status for a wrong command line, so that a caller can write the message and
// leave in one statement.
int usageError(std::ostream& err, std::string_view what) {
  err << "lawha: " << what << "\nTry 'lawha --help' for more information.\n";
  return 2;
}

namespace {

// An option's value, checked; false (with the reason written) when it is not of its form.
using OptionValue = bool (*)(const std::string& v, DriverOptions& opts, std::ostream& err);

// The whole text has to be the number: "12x" leaves `p` short of the end, and a value too large
// for T sets `ec`. Unlike parseNumber it takes no leading blank, no plus sign and no "1e3". After
// "12x" `out` already holds 12, so use it only on true.
template <class T>
bool wholeCount(const std::string& v, T& out) {
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && p == v.data() + v.size();
}

// Exactly one of `flag` and `value` is set in a row; the parser looks at `flag` first and
// otherwise calls `value`.
struct Option {
  const char* name;
  void (*flag)(DriverOptions& opts);  // an option without a value
  OptionValue value;                  // an option with one
  const char* shortName = nullptr;
};

// The lambdas capture nothing, which lets them turn into plain function pointers. In the short
// ones the comma stores the value and then gives true.
const Option kOptions[] = {
    {"--help", [](DriverOptions& o) { o.help = true; }, nullptr, "-h"},
    {"--version", [](DriverOptions& o) { o.version = true; }, nullptr, "-V"},
    {"--verbose", [](DriverOptions& o) { o.verbose = true; }, nullptr},
    {"--headless", [](DriverOptions& o) { o.headless = true; }, nullptr},
    {"--offline", [](DriverOptions& o) { o.offline = true; }, nullptr},
    {"--fullscreen", [](DriverOptions& o) { o.fullscreen = true; }, nullptr},
    {"--report-first-frame", [](DriverOptions& o) { o.reportFirstFrame = true; }, nullptr},
    {"--script", nullptr, [](const std::string& v, DriverOptions& o, std::ostream&) { return o.script = v, true; }},
    {"--settings-dir", nullptr,
     [](const std::string& v, DriverOptions& o, std::ostream&) { return o.settingsDir = v, true; }},
    {"--screenshot", nullptr, [](const std::string& v, DriverOptions& o, std::ostream&) { return o.screenshot = v, true; }},
    {"--screenshot-size", nullptr,
     [](const std::string& v, DriverOptions& o, std::ostream& err) {
       auto x = v.find('x');
       int w = 0, h = 0;
       // For "800x480" the x is at 3, which gives 800 and 480. "800x480x2" fails, because the
       // second part is no longer a whole number. Neither size is stored unless both pass.
       if (x != std::string::npos && wholeCount(v.substr(0, x), w) && wholeCount(v.substr(x + 1), h) && w >= 1 &&
           h >= 1 && w <= 8192 && h <= 8192) {
         o.screenshotWidth = w;
         o.screenshotHeight = h;
         return true;
       }
       err << "lawha: --screenshot-size needs WIDTHxHEIGHT, each 1 to 8192, not " << v << '\n';
       return false;
     }},
    {"--assets", nullptr, [](const std::string& v, DriverOptions& o, std::ostream&) { return o.assets = v, true; }},
    {"--seed", nullptr,
     [](const std::string& v, DriverOptions& o, std::ostream& err) {
       if (wholeCount(v, o.seed)) return true;
       err << "lawha: --seed needs a whole number, not " << v << '\n';
       return false;
     }},
    {"--random", nullptr,
     [](const std::string& v, DriverOptions& o, std::ostream& err) {
       std::stringstream ss(v);
       std::string item;
       // "0.1,0.5" gives two fractions. An empty item between commas is refused by parseNumber,
       // while a comma at the very end adds nothing.
       while (std::getline(ss, item, ',')) {
         double f = 0;
         if (!parseNumber(item, f) || f < 0 || f >= 1) {
           err << "lawha: --random takes fractions in [0,1), not " << item << '\n';
           return false;
         }
         // Appended, so a repeated --random adds to the earlier fractions instead of replacing
         // them.
         o.fractions.push_back(f);
       }
       return true;
     }},
    {"--monkey", nullptr,
     [](const std::string& v, DriverOptions& o, std::ostream& err) {
       // 0 is refused because runHeadless takes a count above 0 as the sign that the monkey was
       // asked for.
       if (wholeCount(v, o.monkey) && o.monkey >= 1) return true;
       err << "lawha: --monkey needs a count of events above 0, not " << v << '\n';
       return false;
     }},
    {"--promo-host", nullptr,
     [](const std::string& v, DriverOptions& o, std::ostream& err) {
       o.promoHost = v;
       // The address has to come back from webAddress unchanged; one that it would alter is
       // refused as well.
       if (webAddress(v) && webAddress(v) == v) return true;
       err << "lawha: --promo-host needs an http or https address, not " << v << '\n';
       return false;
     }},
    {"--ads", nullptr,
     [](const std::string& v, DriverOptions& o, std::ostream& err) {
       // The text is kept, not the parsed mode; the session parses it again when it is built.
       o.ads = v;
       if (parseSimAdMode(v)) return true;
       err << "lawha: --ads takes " << kSimAdModes << ", not " << v << '\n';
       return false;
     }},
};

}  // namespace

// Stops at the first help or version option, so what follows is not looked at: "--help --bogus"
// succeeds, "--bogus --help" fails. On false the reason has been written, and `opts` may be partly
// filled.
bool parseDriverOptions(const std::vector<std::string>& args, DriverOptions& opts, std::ostream& err) {
  for (std::size_t i = 0; i < args.size() && !opts.help && !opts.version; ++i) {
    const std::string& a = args[i];
    // "--name=value" carries its value; a lone "--name" takes the next argument.
    const std::size_t equals = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
    const std::string name = a.substr(0, equals);
    const Option* option = nullptr;
    for (const Option& o : kOptions)
      if (name == o.name || (o.shortName && name == o.shortName)) option = &o;
    // usageError's status is dropped by the comma; this function reports only false, and
    // readCommandLine turns that into 2.
    if (!option) return usageError(err, "unknown option " + a), false;
    if (option->flag) {
      // "--offline=1" ends here, so that nobody takes "--offline=0" for a way to turn it off.
      if (equals != std::string::npos) return usageError(err, name + " takes no value"), false;
      option->flag(opts);
      continue;
    }
    // Without an = the next argument is taken whatever it looks like: "--script --offline" names a
    // script called "--offline".
    std::string value;
    if (equals != std::string::npos)
      value = a.substr(equals + 1);
    else if (i + 1 < args.size())
      value = args[++i];
    else
      return usageError(err, a + " needs a value"), false;
    // The option has already written what is wrong with its value, so only the hint is added.
    if (!option->value(value, opts, err)) {
      err << "Try 'lawha --help' for more information.\n";
      return false;
    }
  }
  return true;
}

// A number is the status to exit with at once: 2 for a wrong command line, 0 after help or
// version. nullopt means the options are ready and the caller goes on.
std::optional<int> readCommandLine(const std::vector<std::string>& args, DriverOptions& opts, std::ostream& out,
                                   std::ostream& err) {
  if (!parseDriverOptions(args, opts, err)) return 2;
  if (opts.help) printOptions(out);
  if (opts.version) printVersion(out);
  if (opts.help || opts.version) return 0;
  return std::nullopt;
}

// Returns 0 when the script has run, 2 when the screenshot cannot be written and 3 for content
// errors. Failed commands and violations show only in the trace and do not change the status.
int runDriver(const DriverOptions& opts, std::istream& script, std::ostream& out, std::ostream& err) {
  // Declared before the session, which refers to it, so it is destroyed after it.
  StreamTrace trace(out);
  Session session(opts, trace);
  // Checked before the app starts, so with content errors no command is run.
  auto errors = session.validate();
  if (!errors.empty()) {
    for (const auto& e : errors) err << "lawha: content error: " << e << '\n';
    return 3;
  }
  session.run(script);
  out.flush();
  // Shows the stage as the script left it, also when the app has exited on the way.
  if (!opts.screenshot.empty()) {
    render::Renderer renderer;
    renderer.render(session.app().stage().root(), opts.screenshotWidth, opts.screenshotHeight);
    if (!renderer.writePng(opts.screenshot)) {
      err << "lawha: cannot write screenshot " << opts.screenshot << '\n';
      return 2;
    }
  }
  return 0;
}

int runHeadless(const DriverOptions& opts, std::istream& in, std::ostream& out, std::ostream& err) {
  if (!opts.headless) return usageError(err, "the scripted driver runs with --headless");
  // The monkey makes its own events, so a script beside it is refused and `in` is not read.
  if (opts.monkey > 0) {
    if (!opts.script.empty()) return usageError(err, "--monkey and --script do not go together");
    return runMonkey(opts, out, err).status;
  }
  // An empty name counts as no script, so "--script=" ends up here too.
  if (opts.script.empty()) return usageError(err, "--headless needs --script FILE (or - for standard input), or --monkey N");
  if (opts.script == "-") return runDriver(opts, in, out, err);
  std::ifstream file(opts.script);
  if (!file) {
    err << "lawha: cannot read script " << opts.script << '\n';
    return 2;
  }
  return runDriver(opts, file, out, err);
}

int driverMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  DriverOptions opts;
  if (auto done = readCommandLine(args, opts, out, err)) return *done;
  return runHeadless(opts, in, out, err);
}

}  // namespace lawha

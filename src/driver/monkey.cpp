// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver/monkey.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "modules.h"
#include "platform/headless.h"

namespace lawha {

namespace fs = std::filesystem;

namespace {

constexpr long long kStageWidth = 800, kStageHeight = 480;
// Events the printed script holds, when that many from a fresh start show the violation again.
constexpr std::size_t kWindow = 50;

// The monkey's own random stream: the app's random source may run on the same seed, so the
// monkey's stream is set apart from it. The engine's output is fixed by the standard, so a
// seed gives the same events on every platform.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : engine_(seed ^ 0x6d6f6e6b65790000ULL) {}
  std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : engine_() % n; }
  long long between(long long lo, long long hi) { return lo + static_cast<long long>(below(static_cast<std::uint64_t>(hi - lo + 1))); }
  template <class T>
  const T& pick(const std::vector<T>& v) { return v[below(v.size())]; }

 private:
  std::mt19937_64 engine_;
};

// A control a finger can tap, by the path the driver's `tap` finds it with.
struct Target {
  std::string path;
  std::shared_ptr<DisplayObject> obj;
  bool live;  // it or a control it lies in hears taps
};

bool hearsTaps(const DisplayObject& o) {
  return o.hasListeners(EventType::Click) || o.hasListeners(EventType::PointerDown) ||
         o.hasListeners(EventType::PointerUp);
}

bool pathName(const std::string& name) {
  return !name.empty() && name.find_first_of(". \t\r\n#") == std::string::npos;
}

void collect(const Stage& st, const std::shared_ptr<DisplayObject>& o, const std::string& parent, bool live,
             std::vector<Target>& out) {
  // What is hidden or takes no pointer input hides its children from the finger too.
  if (!o->visible || !o->pointerInput || !pathName(o->name)) return;
  std::string path = parent.empty() ? o->name.value() : parent + "." + o->name.value();
  live = live || hearsTaps(*o);
  if (st.find(path) == o) out.push_back({path, o, live});
  for (const auto& c : o->children()) collect(st, c, path, live, out);
}

// Every control of the shown screen and every clip on the root that takes pointer input, in
// display order, so one seed always finds them in one order.
std::vector<Target> targets(const Stage& st) {
  std::vector<Target> out;
  for (const auto& c : st.screenControls())
    if (st.root().contains(c.get()) && c->shownInTree()) collect(st, c, "", false, out);
  for (const auto& c : st.rootClips())
    if (c->shownInTree()) collect(st, c, "", false, out);
  return out;
}

std::string at(long long x, long long y) { return std::to_string(x) + " " + std::to_string(y); }

long long clampTo(long long v, long long limit) { return std::max(0LL, std::min(limit - 1, v)); }

class Generator {
 public:
  explicit Generator(std::uint64_t seed) : dice_(seed) {}

  // The commands of one event, drawn for the app as it stands.
  std::vector<std::string> next(DriverSession& s) {
    const Stage& st = s.app().stage();
    auto all = targets(st);
    std::vector<Target> live, panel;
    for (const auto& t : all) {
      if (t.live) live.push_back(t);
      if (t.path.rfind("ExitClipe.", 0) == 0) panel.push_back(t);
    }
    bool sounding = s.services().sound.playingCount() > 0;
    for (;;) {
      auto roll = dice_.below(100);
      if (roll < 50) {
        if (all.empty()) continue;
        // Most taps go where something listens; the rest anywhere a finger lands.
        const auto& from = !live.empty() && dice_.below(5) != 0 ? live : all;
        return {"tap " + dice_.pick(from).path};
      }
      if (roll < 58) {
        if (panel.empty()) continue;
        return {"tap " + dice_.pick(panel).path};
      }
      if (roll < 68) return drag(all);
      if (roll < 72) return {"key back"};
      if (roll < 75) return {"key menu"};
      if (roll < 77) return {"key other"};
      if (roll < 95) return {"tick " + std::to_string(dice_.between(1, 60))};
      if (sounding) return {"sound end"};
    }
  }

 private:
  // Down, a few moves, up, in root coordinates on the stage; half of them start on a control.
  std::vector<std::string> drag(const std::vector<Target>& all) {
    long long x = dice_.between(0, kStageWidth - 1), y = dice_.between(0, kStageHeight - 1);
    if (!all.empty() && dice_.below(2) == 0) {
      const auto& o = *dice_.pick(all).obj;
      Point c = o.localToRoot({o.width / 2, o.height / 2});
      if (std::isfinite(c.x) && std::isfinite(c.y)) {
        x = clampTo(static_cast<long long>(c.x), kStageWidth);
        y = clampTo(static_cast<long long>(c.y), kStageHeight);
      }
    }
    std::vector<std::string> lines{"pointer down " + at(x, y)};
    for (long long n = dice_.between(2, 8); n > 0; --n) {
      x = clampTo(x + dice_.between(-120, 120), kStageWidth);
      y = clampTo(y + dice_.between(-120, 120), kStageHeight);
      lines.push_back("pointer move " + at(x, y));
    }
    lines.push_back("pointer up " + at(x, y));
    return lines;
  }

  Dice dice_;
};

using Files = std::map<std::string, std::string>;  // file name -> contents

Files snapshot(const fs::path& dir) {
  Files out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& e = *it;
    if (!e.is_regular_file(ec)) continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

// A directory of its own for one run, gone when it goes.
class TempDir {
 public:
  explicit TempDir(const std::string& tag) {
    std::random_device rd;
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    for (int i = 0; i < 100; ++i) {
      auto p = tmp / ("lawha-" + tag + "-" + std::to_string(rd()));
      if (fs::create_directory(p, ec)) {
        path_ = p;
        return;
      }
    }
    throw std::runtime_error("cannot make a temporary directory");
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct Run {
  Files settings;  // the settings directory as this run found it
  std::unique_ptr<DriverSession> session;
  std::vector<std::vector<std::string>> events;  // the commands of each event given so far
};

std::vector<std::string> flatten(const std::vector<std::vector<std::string>>& events, std::size_t from) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < events.size(); ++i) out.insert(out.end(), events[i].begin(), events[i].end());
  return out;
}

// Whether the commands, given to a fresh app on the settings, break the invariant first again.
bool reproduces(const DriverOptions& opts, const Files& settings, const std::vector<std::string>& lines,
                const std::string& violation) {
  TempDir dir("monkey-replay");
  for (const auto& [name, bytes] : settings) std::ofstream(dir.path() / name, std::ios::binary) << bytes;
  DriverOptions o = opts;
  o.settingsDir = dir.path().string();
  NullTrace trace;
  auto s = makeSession(o, trace);
  s->start();
  for (const auto& l : lines) {
    if (s->ended() || s->violation()) break;
    s->command(l);
  }
  return s->violation() && *s->violation() == violation;
}

std::string oneLine(const std::string& bytes) {
  auto j = nlohmann::json::parse(bytes, nullptr, false);
  return j.is_discarded() ? nlohmann::json(bytes).dump() : j.dump();
}

std::string replayOptions(const DriverOptions& opts) {
  std::string s = "lawha --headless --seed " + std::to_string(opts.seed);
  if (!opts.fractions.empty()) {
    s += " --random ";
    for (std::size_t i = 0; i < opts.fractions.size(); ++i) s += (i ? "," : "") + formatNumber(opts.fractions[i]);
  }
  return s + " --offline --settings-dir DIR --script FILE";
}

// Prints the seed, the event and a script that shows the violation again in a fresh app:
// the last events of this app run when they do, else longer tails, else the whole run.
void report(const DriverOptions& opts, const Run& run, long long event, const std::string& violation,
            MonkeyResult& r, std::ostream& out) {
  const auto& events = run.events;
  std::size_t take = std::min(kWindow, events.size());
  bool shown = false;
  for (;; take = std::min(take * 2, events.size())) {
    r.script = flatten(events, events.size() - take);
    shown = reproduces(opts, run.settings, r.script, violation);
    if (shown || take == events.size()) break;
  }
  bool whole = take == events.size();
  r.scriptEvents = take;
  out << "# monkey seed " << opts.seed << ": violation at event " << event << ": " << violation << '\n';
  out << "# the " << (whole ? "whole app run" : "last " + std::to_string(take) + " events") << " (run " << r.runs
      << "), from a fresh start: " << replayOptions(opts) << '\n';
  if (run.settings.empty()) out << "# with DIR an empty directory\n";
  for (const auto& [name, bytes] : run.settings) out << "# with DIR holding " << name << ": " << oneLine(bytes) << '\n';
  if (!shown) out << "# note: this script did not show the violation again in a fresh app\n";
  for (const auto& l : r.script) out << l << '\n';
  out << "monkey: " << event << " events, " << r.screens << " screens entered, 1 violation (seed " << opts.seed
      << ", event " << event << "): " << violation << '\n';
}

}  // namespace

MonkeyResult runMonkey(const DriverOptions& given, std::ostream& out, std::ostream& err) {
  MonkeyResult r;
  DriverOptions opts = given;
  opts.monkey = 0;
  opts.offline = true;  // the monkey never reaches out: every download fails at once, on every run
  std::unique_ptr<TempDir> own;
  if (opts.settingsDir.empty()) {
    own = std::make_unique<TempDir>("monkey");
    opts.settingsDir = own->path().string();
  }
  NullTrace trace;
  Generator generator(opts.seed);
  Run run;

  auto begin = [&] {
    run = Run{};
    run.settings = snapshot(opts.settingsDir);
    run.session = makeSession(opts, trace);
    ++r.runs;
  };
  auto finish = [&](long long event) {
    r.screens += run.session->app().stage().screensEntered();
    r.violation = *run.session->violation();
    r.status = 1;
    report(opts, run, event, r.violation, r, out);
  };

  begin();
  if (auto errors = run.session->validate(); !errors.empty()) {
    for (const auto& e : errors) err << "lawha: content error: " << e << '\n';
    r.status = 3;
    return r;
  }
  run.session->start();
  if (run.session->violation()) {
    finish(0);
    return r;
  }

  for (long long e = 1; e <= given.monkey; ++e) {
    if (!run.session) {
      begin();
      run.session->start();
    }
    DriverSession& s = *run.session;
    if (s.violation()) {  // the new run broke one as it started
      finish(e - 1);
      return r;
    }
    std::vector<std::string> done;
    for (const auto& line : generator.next(s)) {
      if (s.ended() || s.violation()) break;
      s.command(line);
      done.push_back(line);
    }
    run.events.push_back(std::move(done));
    r.events = e;
    if (s.violation()) {
      finish(e);
      return r;
    }
    if (s.ended()) {  // the exit panel's yes: start the app again on the same settings
      r.screens += s.app().stage().screensEntered();
      run.session.reset();
    }
  }
  if (run.session) r.screens += run.session->app().stage().screensEntered();
  out << "monkey: " << r.events << " events, " << r.screens << " screens entered, 0 violations\n";
  return r;
}

}  // namespace lawha

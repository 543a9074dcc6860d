// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every figure of scripts/bench, prints one table with each figure's budget and whether
// it holds, writes the same as JSON and exits 1 when any budget fails (2 when a figure could
// not be taken at all).
//
//   bench_runner BUILD_DIR SOURCE_DIR
//
// BUILD_DIR holds the bench preset's lawha, bare_window and frame_bench, and gets
// results.json; the window figures need a display ($DISPLAY) and xdotool, which scripts/bench
// provides.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kStartRuns = 10;
constexpr double kStartFactor = 1.2;     // the window may take this many times the bare one
constexpr std::chrono::milliseconds kServerSettles{200};
constexpr double kWindowMB = 40, kHeadlessMB = 32;
constexpr double kFrameMs = 2;  // a full redraw's p99 at 800x480
// At 1920x1152, p99 as a multiple of the floor's p99 (one frame's memcpy, timed beside it): a
// full redraw, and a frame drawn only where a small change damaged it.
constexpr double kLargeFrameFloors = 2.5, kDamagedFrameFloors = 0.5;
constexpr double kStrokeMs = 1, kStrokeGrowth = 1.2;
constexpr double kIdleMs = 10;  // CPU over kIdleSeconds on a still main menu
constexpr int kIdleSeconds = 20;
// The main menu is still once its advert wait has run (under 3 s); the audio device rests
// 3 s after the last sound.
constexpr std::chrono::seconds kIdleSettles{7};
constexpr long long kMonkeyEvents = 100000;
constexpr double kMonkeySeconds = 20;

double now() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

struct Figure {
  std::string name;
  std::optional<double> value;  // nothing: not measured (a screen not built yet)
  std::string unit;
  std::string budget;  // as printed; empty for a figure with no budget
  bool pass = true;
  std::string note;
};

// A child process with its standard output on a pipe.
class Child {
 public:
  explicit Child(const std::vector<std::string>& argv, bool quietErr = true) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe");
    started_ = now();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("no fork");
    if (pid_ == 0) {
      dup2(fds[1], 1);
      close(fds[0]);
      close(fds[1]);
      if (quietErr) freopen("/dev/null", "w", stderr);
      std::vector<char*> args;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
  }
  ~Child() {
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      wait();
    }
    if (out_) fclose(out_);
  }
  pid_t pid() const { return pid_; }
  double started() const { return started_; }
  // The next line of its output, or nothing once it closed it.
  std::optional<std::string> line() {
    char buf[4096];
    if (!fgets(buf, sizeof buf, out_)) return std::nullopt;
    std::string s(buf);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  std::string rest() {
    std::string s;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, out_)) > 0;) s.append(buf, n);
    return s;
  }
  // Waits for its end: its exit status (-1 for a signal) and its peak resident set in MB.
  std::pair<int, double> wait() {
    int status = 0;
    rusage use{};
    wait4(pid_, &status, 0, &use);
    waited_ = true;
    ended_ = now();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, use.ru_maxrss / 1024.0};
  }
  double ended() const { return ended_; }
  void stop() { kill(pid_, SIGTERM); }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  bool waited_ = false;
  double started_ = 0, ended_ = 0;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Seconds from exec to the "first-frame T" line the program prints once its frame shows.
std::optional<double> firstFrame(Child& c) {
  for (auto l = c.line(); l; l = c.line())
    if (l->rfind("first-frame ", 0) == 0) return std::stod(l->substr(12)) - c.started();
  return std::nullopt;
}

// Nanoseconds of CPU the process's threads have run, from the scheduler's count per thread
// (finer than the clock ticks of /proc/PID/stat). A thread that ends is no longer counted.
double cpuNs(pid_t pid) {
  double ns = 0;
  std::error_code ec;
  for (const auto& t : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(t.path() / "schedstat");
    double run = 0;
    if (in >> run) ns += run;
  }
  return ns;
}

double vmHWM(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

bool run(const std::string& cmd) { return std::system(cmd.c_str()) == 0; }


std::string fixed(double v, int digits) {
  std::ostringstream os;
  os << std::fixed << std::setprecision(digits) << v;
  return os.str();
}

class Runner {
 public:
  Runner(fs::path build, fs::path source) : build_(std::move(build)), source_(std::move(source)) {
    work_ = build_;
    fs::remove_all(work_ / "tmp");
    fs::create_directories(work_ / "tmp");
  }

  int all() {
    startUp();
    memory();
    frames();
    monkey();
    return finish();
  }

 private:
  std::string lawha() const { return (build_ / "lawha").string(); }
  std::string settings(const std::string& name) const { return (work_ / "tmp" / name).string(); }
  void add(Figure f) { figures_.push_back(std::move(f)); }
  void fail(const std::string& what) {
    std::cerr << "bench: " << what << '\n';
    broken_ = true;
  }

  // The window of the app and the bare SDL2 window, one after the other, ten times each;
  // and the headless run of one tick and a screenshot. The start-up and the window's memory
  // are the app's as it ships, downloads and all; the long headless runs stay off the
  // network, so that only the app's own work is timed.
  //
  // The X server is busy for a while after a client goes (about 20 ms here), and a window
  // opened meanwhile waits for it: every window starts after a pause, so that neither is
  // timed against the other's end.
  void startUp() {
    std::vector<double> bare, app, headless;
    const fs::path script = work_ / "tmp" / "one_tick.lawha";
    std::ofstream(script) << "tick\n";
    auto window = [](const std::vector<std::string>& argv, std::vector<double>& times) {
      std::this_thread::sleep_for(kServerSettles);
      Child c(argv);
      if (auto t = firstFrame(c)) times.push_back(*t);
      c.stop();
      c.wait();
    };
    for (int i = 0; i < kStartRuns; ++i) {
      window({(build_ / "bare_window").string()}, bare);
      window({lawha(), "--report-first-frame", "--settings-dir", settings("start")}, app);
      {
        Child c({lawha(), "--headless", "--settings-dir", settings("start"), "--script", script.string(),
                 "--screenshot", (work_ / "tmp" / "start.png").string()});
        c.rest();
        if (c.wait().first == 0) headless.push_back(c.ended() - c.started());
      }
    }
    if (bare.size() != kStartRuns || app.size() != kStartRuns) {
      fail("a window did not show (is there a display?)");
      return;
    }
    const double floor = median(bare), shown = median(app);
    add({"start-up: bare SDL2 window (floor)", floor * 1000, "ms", "", true, "median of 10"});
    add({"start-up: window shown", shown * 1000, "ms", "<= " + fixed(kStartFactor, 1) + " x floor: " + fixed(kStartFactor * floor * 1000, 1),
         shown <= kStartFactor * floor, "median of 10"});
    if (headless.size() == kStartRuns)
      add({"start-up: headless, one tick and a screenshot", median(headless) * 1000, "ms", "", true, "median of 10"});
    else
      fail("the headless start-up run failed");
  }

  void memory() {
    // The window: through the start button to the main menu, then three seconds there.
    {
      Child c({lawha(), "--report-first-frame", "--settings-dir", settings("memory")});
      if (!firstFrame(c)) return fail("the window did not show");
      const std::string pid = std::to_string(c.pid());
      // The start button is in the middle of the stage, and the stage fills the window.
      const bool clicked = run("xdotool search --sync --all --pid " + pid +
                               " --name '^Lawha$' mousemove --window %1 400 240 click 1 >/dev/null 2>&1");
      if (!clicked) return fail("xdotool could not press the start button");
      std::this_thread::sleep_for(std::chrono::seconds(3));
      const double mb = vmHWM(c.pid());
      add({"peak memory: window, 3 s on the main menu", mb, "MB", "<= " + fixed(kWindowMB, 0), mb <= kWindowMB, "VmHWM"});
      // Then still: nothing moves, sounds or loads, so the window should not wake at all.
      std::this_thread::sleep_for(kIdleSettles);
      const double before = cpuNs(c.pid());
      std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
      const double idle = (cpuNs(c.pid()) - before) / 1e6;
      c.stop();
      c.wait();
      add({"idle: window, CPU over 20 s on the still main menu", idle, "ms", "<= " + fixed(kIdleMs, 0),
           idle <= kIdleMs, "every thread"});
    }
    // Headless: every scene the menu opens, the lessons' own scenes, a screenshot at the end.
    {
      Child c({lawha(), "--headless", "--offline", "--settings-dir", settings("scenes"), "--script",
               (source_ / "bench" / "every_scene.lawha").string(), "--screenshot", (work_ / "tmp" / "scenes.png").string()});
      const std::string trace = c.rest();
      const auto [status, mb] = c.wait();
      if (status != 0 || trace.find("violation") != std::string::npos) return fail("the run through every scene failed");
      std::string note = "peak RSS, " + std::to_string(scenesEntered(trace)) + " scenes";
      add({"peak memory: headless, every scene", mb, "MB", "<= " + fixed(kHeadlessMB, 0), mb <= kHeadlessMB, note});
    }
  }

  static int scenesEntered(const std::string& trace) {
    std::vector<std::string> seen;
    std::istringstream in(trace);
    for (std::string l; std::getline(in, l);)
      if (l.rfind("enter ", 0) == 0) {
        std::string scene = l.substr(6, l.rfind('/') - 6);
        if (std::find(seen.begin(), seen.end(), scene) == seen.end()) seen.push_back(scene);
      }
    return static_cast<int>(seen.size());
  }

  void frames() {
    const fs::path out = work_ / "frames.json";
    if (!run((build_ / "frame_bench").string() + " --benchmark_format=json --benchmark_out=" + out.string() +
             " --benchmark_out_format=json >/dev/null"))
      return fail("frame_bench failed");
    nlohmann::json j;
    std::ifstream(out) >> j;
    std::vector<std::pair<std::string, double>> strokes;  // "stroke/ID/LENGTH" -> p50
    std::optional<double> floor, floorP99;
    for (const auto& b : j["benchmarks"]) {
      std::string name = b["name"];
      if (name.rfind("floor/", 0) == 0 && !b.value("error_occurred", false)) {
        floor = b["p50_ms"].get<double>();
        floorP99 = b["p99_ms"].get<double>();
      }
    }
    if (!floor || *floor <= 0 || !floorP99 || *floorP99 <= 0) return fail("frame_bench gave no floor");
    add({"floor: memcpy of one 1920x1152 frame p50", *floor, "ms", "", true, "alone, 1,000 copies"});
    add({"floor: memcpy of one 1920x1152 frame p99", *floorP99, "ms", "", true,
         "each 1920x1152 figure is held against its own, timed beside it"});
    for (const auto& b : j["benchmarks"]) {
      std::string name = b["name"];
      if (auto at = name.find("/iterations:"); at != std::string::npos) name.erase(at);
      if (b.value("error_occurred", false)) {
        fail(name + ": " + b.value("error_message", std::string("failed")));
        continue;
      }
      const double p50 = b["p50_ms"], p99 = b["p99_ms"];
      const bool large = name.find("/1920x1152") != std::string::npos;
      const bool full = name.rfind("frame/", 0) == 0, damaged = name.rfind("damaged/", 0) == 0;
      if (full || damaged) {
        add({name + " p50", p50, "ms", "", true,
             full ? "update + full redraw, CPU time, 1,000 frames" : "tick + redraw of the damage, CPU time, 1,000 frames"});
        if (!large) {
          add({name + " p99", p99, "ms", "<= " + fixed(kFrameMs, 0), p99 <= kFrameMs, ""});
        } else {
          const double floors = full ? kLargeFrameFloors : kDamagedFrameFloors;
          add({name + " p99", p99, "ms", "", true, ""});
          // Held against the floor timed beside it, quantile for quantile: a copy of the frame
          // has its own slow moments on a shared machine, and its p99 is two to four times its p50.
          const double beside = b.value("floor_p99_ms", *floorP99);
          add({name + " p99 / floor p99", p99 / beside, "x", "<= " + fixed(floors, 1), p99 / beside <= floors,
               "floor p99 beside it " + fixed(beside, 2) + " ms"});
          const double besideP50 = b.value("floor_p50_ms", *floor);
          add({name + " p99 / floor p50", p99 / besideP50, "x", "", true,
               "for comparison; floor p50 beside it " + fixed(besideP50, 2) + " ms"});
        }
      } else if (name.rfind("stroke/", 0) == 0) {
        add({name + " p50", p50, "ms", "", true, "segment of a stroke this long"});
        add({name + " p99", p99, "ms", "<= " + fixed(kStrokeMs, 0), p99 <= kStrokeMs, ""});
        strokes.emplace_back(name, p50);
      }
    }
    // The cost of a segment must not grow with the stroke. Growth shows in the median; a p99
    // of a tenth of a millisecond is the machine's interruptions.
    for (const auto& [name, p50] : strokes) {
      if (name.size() < 5 || name.substr(name.size() - 5) != "/1000") continue;
      const std::string shortOne = name.substr(0, name.size() - 5) + "/10";
      for (const auto& [other, p50short] : strokes)
        if (other == shortOne)
          add({name.substr(0, name.size() - 5) + " 1,000 / 10 segments p50", p50 / p50short, "x",
               "<= " + fixed(kStrokeGrowth, 1), p50 / p50short <= kStrokeGrowth, ""});
    }
  }

  void monkey() {
    Child c({lawha(), "--headless", "--offline", "--monkey", std::to_string(kMonkeyEvents), "--seed", "1",
             "--settings-dir", settings("monkey")});
    c.rest();
    const auto [status, mb] = c.wait();
    const double s = c.ended() - c.started();
    if (status != 0) return fail("the monkey found a violation or failed (status " + std::to_string(status) + ")");
    add({"monkey: 100,000 events, headless", s, "s", "<= " + fixed(kMonkeySeconds, 0), s <= kMonkeySeconds, "release build"});
  }

  int finish() {
    bool pass = !broken_;
    nlohmann::json out = nlohmann::json::array();
    size_t wide = 0;
    for (const auto& f : figures_) wide = std::max(wide, f.name.size());
    std::cout << std::left << std::setw(static_cast<int>(wide)) << "figure" << "  " << std::setw(12) << "value"
              << std::setw(32) << "budget" << "result\n";
    for (const auto& f : figures_) {
      pass = pass && f.pass;
      const std::string value = f.value ? fixed(*f.value, f.unit == "ms" || f.unit == "x" ? 2 : 1) + " " + f.unit : "-";
      const std::string result = !f.value ? "not built" : f.budget.empty() ? "" : f.pass ? "pass" : "FAIL";
      std::cout << std::setw(static_cast<int>(wide)) << f.name << "  " << std::setw(12) << value << std::setw(32)
                << (f.budget.empty() ? "" : f.budget + " " + f.unit) << result << (f.note.empty() ? "" : "  (" + f.note + ")")
                << '\n';
      nlohmann::json row = {{"figure", f.name}, {"unit", f.unit}, {"budget", f.budget}, {"note", f.note}};
      // The budget as a number: the largest value that passes.
      if (const auto at = f.budget.rfind(' '); !f.budget.empty() && at != std::string::npos)
        row["limit"] = std::stod(f.budget.substr(at + 1));
      row["value"] = f.value ? nlohmann::json(*f.value) : nlohmann::json(nullptr);
      row["result"] = result;
      out.push_back(row);
    }
    std::ofstream(work_ / "results.json") << std::setw(2) << nlohmann::json{{"pass", pass}, {"figures", out}} << '\n';
    std::cout << (pass ? "bench: every budget holds" : "bench: a budget fails") << " (" << (work_ / "results.json").string()
              << ")\n";
    if (broken_) return 2;
    return pass ? 0 : 1;
  }

  fs::path build_, source_, work_;
  std::vector<Figure> figures_;
  bool broken_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bench_runner BUILD_DIR SOURCE_DIR\n";
    return 2;
  }
  signal(SIGPIPE, SIG_IGN);
  try {
    return Runner(argv[1], argv[2]).all();
  } catch (const std::exception& e) {
    std::cerr << "bench: " << e.what() << '\n';
    return 2;
  }
}

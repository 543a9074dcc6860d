// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small content table and a stage on headless services, for runtime tests.

#include <string>
#include <vector>

#include "content/content.h"
#include "platform/headless.h"
#include "platform/stage.h"

namespace lawha::test {

class RecordingTrace : public Trace {
 public:
  std::vector<std::string> lines;

 protected:
  void emit(std::string_view text) override { lines.emplace_back(text); }
};

// Scenes "A" (4 screens, 4 labelled "L"), "B" (3 screens), "C" (1 screen).
// Controls: "btn" lives on A/1..2, "other" on A/2 only, "btn" again (a new one) on A/3..4,
// "clip" (10 states, child "kid" over states 2..3) on B/1..3.
inline content::Content fixtureContent() {
  using namespace content;
  Content c;
  c.scenes = {{"A", 4, {{4, "L"}}}, {"B", 3}, {"C", 1}};
  c.classes = {
      {.name = "Button", .width = 100, .height = 50},
      {.name = "Kid", .states = 5, .width = 10, .height = 10},
      {.name = "Ten", .states = 10, .children = {{.name = "kid", .cls = "Kid", .fromState = 2, .toState = 3}}, .width = 100, .height = 100},
      {.name = "Effect", .states = 5, .scriptStates = {5}, .autoplay = true},
  };
  c.placements = {
      {.id = "a.btn", .name = "btn", .cls = "Button", .scene = "A", .first = 1, .last = 2, .x = 10, .y = 10},
      {.id = "a.other", .name = "other", .cls = "Button", .scene = "A", .first = 2, .last = 2, .x = 50, .y = 30, .z = 1},
      {.id = "a.btn2", .name = "btn", .cls = "Button", .scene = "A", .first = 3, .last = 4, .x = 10, .y = 10},
      {.id = "b.clip", .name = "clip", .cls = "Ten", .scene = "B", .first = 1, .last = 3, .x = 0, .y = 0},
      {.id = "c.fx", .name = "fx", .cls = "Effect", .scene = "C", .first = 1, .last = 1},
  };
  c.sounds = {{"beep", 1.0}, {"long", 3.0}};
  return c;
}

struct StageFixture {
  explicit StageFixture(content::Content c = fixtureContent())
      : content(std::move(c)), services(content, trace), stage(content, trace) {
    stage.onEnter = [this](const std::string& s, int k) { entered.push_back(s + "/" + std::to_string(k)); };
    stage.onFault = [this](const std::string& f) { faults.push_back(f); };
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) services.tick(stage);
  }
  content::Content content;
  RecordingTrace trace;
  HeadlessServices services;
  Stage stage;
  std::vector<std::string> entered;
  std::vector<std::string> faults;
};

}  // namespace lawha::test

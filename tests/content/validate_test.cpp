// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "modules.h"
#include "content/content.h"
#include "platform/headless.h"
#include "../platform/fixture.h"

namespace lawha::test {
namespace {

// Checks the content tables against the code that uses them, and checks the validator itself. The
// embedded content must pass the app's own validation, and its scene table must match both the
// modules' scene lists and the declared screen order. The last test goes the other way: it starts
// from a small fixture that passes, breaks one thing at a time and looks for the message that
// names the fault.
TEST(Validate, EmbeddedContentAgreesWithTheCode) {
  RecordingTrace trace;
  HeadlessServices hs(content::embedded(), trace);
  App app(content::embedded(), hs.services(), trace);
  auto errors = app.validate();
  for (const auto& e : errors) ADD_FAILURE() << e;
}

TEST(Validate, TheSceneTableHoldsEveryModulesScenesInScreenOrder) {
  const auto& c = content::embedded();
  std::vector<std::string> owned;
  for (const Module& m : modules())
    for (const auto& s : m.scenes) owned.push_back(s.name);
  std::vector<std::string> table;
  for (const auto& s : c.scenes) table.push_back(s.name);
  // The order is compared before the sort below, which destroys it.
  EXPECT_EQ(table, screenOrder()) << "the app's scenes, each once, in the order it names";
  std::sort(owned.begin(), owned.end());
  // Modules list scenes in their own order, so both lists are sorted first. Sorting keeps
  // duplicates, so a scene claimed by two modules still makes the lists differ.
  std::sort(table.begin(), table.end());
  EXPECT_EQ(owned, table);
  struct Row {
    const char* name;
    int screens;
  } rows[] = {{"Scene 25", 9},   {"Scene_MAin", 105}, {"Scene_1", 20},      {"Scene_5", 99},
              {"Scene_7", 50},   {"Scene_Tra8", 50},  {"Scene_Test", 100},  {"Scene_WL", 51},
              {"Scene_photos", 50}, {"Scene_Quran", 13}};
  for (const auto& r : rows) {
    const auto* s = c.scene(r.name);
    // Must stop the test on a missing scene, because the next line dereferences the pointer.
    ASSERT_TRUE(s) << r.name;
    EXPECT_EQ(s->screens, r.screens) << r.name;
  }
  // Pins neighbours whose order does not follow their names: Scene_Tra8 comes directly before
  // Scene_Tra7.
  EXPECT_EQ(c.sceneIndex("Scene_Tra8") + 1, c.sceneIndex("Scene_Tra7"));
  EXPECT_EQ(c.sceneIndex("Scene_WNA") + 1, c.sceneIndex("Scene_WNE"));
  EXPECT_EQ(c.scene("Scene_5")->labels.at(88), "ReperSound");
  EXPECT_EQ(c.scene("Scene_Quran")->labels.at(13), "الناس");
}

TEST(Validate, FaultsAreReportedClearly) {
  using namespace content;
  struct Case {
    const char* what;
    std::function<void(Content&, Bindings&)> breakIt;
    const char* expected;  // a part of the message
  } cases[] = {
      {"span past the scene", [](Content& c, Bindings&) { c.placements[0].last = 9; }, "outside scene A"},
      {"unknown scene", [](Content& c, Bindings&) { c.placements[0].scene = "Z"; }, "unknown scene Z"},
      {"unknown class", [](Content& c, Bindings&) { c.placements[0].cls = "Nope"; }, "unknown class Nope"},
      {"two controls, one name",
       [](Content& c, Bindings&) { c.placements[1].name = "btn"; }, "two controls named btn on A/2"},
      {"wired control missing",
       [](Content&, Bindings& b) { b.entries.push_back({"A", 1, {"other"}}); }, "wires other, which the screen lacks"},
      {"wired child missing",
       [](Content&, Bindings& b) { b.entries.push_back({"B", 1, {"clip.nope"}}); }, "wires clip.nope"},
      {"entry beyond the scene",
       [](Content&, Bindings& b) { b.entries.push_back({"A", 5, {}}); }, "A/5, beyond the scene's screens"},
      {"one screen, two binders",
       [](Content&, Bindings& b) {
         // The two entries name the same screen and differ only in the last field, which the
         // message quotes in the order the entries were added.
         b.entries.push_back({"A", 1, {}, "numbers"});
         b.entries.push_back({"A", 1, {}, "copied numbers"});
       },
       "A/1 is bound by two modules, numbers and copied numbers"},
      {"menu to nowhere", [](Content& c, Bindings&) { c.menu.push_back({"bu9", "fl_Scene_9", "?", "Z"}); },
       "menu button bu9 opens unknown scene Z"},
      {"missing asset", [](Content&, Bindings& b) { b.assets.push_back("WNumber_99"); }, "asset WNumber_99"},
      {"state script unbound", [](Content&, Bindings& b) { b.clipScripts.clear(); }, "Effect state 5 has no script"},
      {"duplicate placement id", [](Content& c, Bindings&) { c.placements[1].id = "a.btn"; }, "id a.btn appears twice"},
  };
  for (const auto& cs : cases) {
    // Content and bindings are built anew for each case, so one case's damage cannot reach the
    // next.
    Content c = fixtureContent();
    Bindings b;
    // The fixture passes only with these two bindings in place; the case that clears clipScripts
    // shows that Effect state 5 needs its script.
    b.clipScripts.push_back({"Effect", 5});
    b.entries.push_back({"B", 1, {"clip.kid"}});
    EXPECT_TRUE(validate(c, b).empty()) << "the fixture itself is sound";
    cs.breakIt(c, b);
    auto errors = validate(c, b);
    bool found = false;
    // One fault may produce several messages, so any message that contains the expected part is
    // enough.
    for (const auto& e : errors) found |= e.find(cs.expected) != std::string::npos;
    EXPECT_TRUE(found) << cs.what << ": got " << (errors.empty() ? "no error" : errors[0]);
  }
}

}  // namespace
}  // namespace lawha::test

// SPDX-License-Identifier: GPL-3.0-or-later
// A feature is its module row: a new one is installed beside the app's own modules without a
// line changed elsewhere, and one that would reach into another's fields, screens or handler
// ids keeps the app from starting.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "../support/app_fixture.h"
#include "boards/boards.h"
#include "driver/invariants.h"
#include "quizzes/question.h"
#include "quizzes/quizzes.h"

namespace lawha::test {
namespace {

// --- A fourth picture board and a ninth quiz bank, made here alone.

constexpr const char* kFarm = "Scene_Farm";
// Named by the board's exercise and by the bank's row and scene list; all of them must agree for
// the exercise button to land on the quiz.
constexpr const char* kFarmQuiz = "Scene_TraFarm";

constexpr std::array<boards::Item, 4> kFarmItems{{
    {"بَقَرَة", "🐄"}, {"خَرُوف", "🐑"}, {"دِيك", "🐓"}, {"حِصَان", "🐎"}}};
constexpr std::array<boards::Exercise, 1> kFarmExercise{{{"exercises", "fl_exercFarm", kFarmQuiz, "تمرين"}}};
constexpr std::array<boards::Step, 6> kFarmOrder{boards::Step::Banner,    boards::Step::ReturnAddress,
                                                 boards::Step::Exercises, boards::Step::Tiles,
                                                 boards::Step::Back,      boards::Step::Stop};

// The handler prefix and the index field are parameters because both must be unique across
// modules. The clash cases below pass names already taken, or nullptr for no index field. Handler
// ids are the prefix plus a number from 26, as in fl_BC_26.
constexpr boards::Board farmBoard(const char* handler, const char* indexField) {
  return {.scene = kFarm, .screens = 50, .kind = "Farm", .items = kFarmItems, .tile = "BW_", .handler = handler,
          .firstHandler = 26, .skips = {0, 0}, .dispatchWrites = false, .back = "button_BackW",
          .backHandler = "F_BackW", .exercises = kFarmExercise, .repeat = false, .everyScreenStops = false,
          .order = kFarmOrder, .indexField = indexField};
}
constexpr std::array<boards::Board, 1> kFarmBoard{farmBoard("fl_BW_", "Farm")};

// The animals' names, five right answers a visit, asked among the farm's four.
constexpr quizzes::BankRow farmBank(const char* counter) {
  // Filled by position, so the order of values must follow BankRow. Only the counter's name
  // varies: CountFarm is the farm's own, CountP belongs to the quizzes module.
  return {"traFarm", quizzes::Ask::Names, kFarmQuiz, 1, "function_nextFarm", "button_back_2", 5, 4, 4,
          false, false, false, true, quizzes::kToCard,
          {counter, "Correct_characterFarm", "Wrong_character_1Farm", "Wrong_character_2Farm", {}, {}, nullptr, "CFarm",
           "AlphFarm", ""}};
}
constexpr std::array<quizzes::BankRow, 1> kFarmBank{farmBank("CountFarm")};

// The app's own modules come first, then the farm board and its quiz, then the extras. The
// expected faults name the two modules in this order, as in "by farm board and by copy".
std::vector<Module> withFarm(std::vector<Module> extra = {}) {
  std::vector<Module> list = modules();
  list.push_back(boards::module("farm board", kFarmBoard, {{"bu9", "fl_Scene_9", "المزرعة", kFarm}}));
  list.push_back(quizzes::bankModule("farm quiz", kFarmBank, {{kFarmQuiz, 1}}));
  for (auto& m : extra) list.push_back(std::move(m));
  return list;
}

// The app of MODULES on headless services, its invariants checked after every step.
struct Installed {
  // The parameter hides the member of the same name and has been moved from by the time content is
  // built, so this->list is needed here and in the body.
  explicit Installed(std::vector<Module> list)
      : dir(freshDir("modules")),
        list(std::move(list)),
        content(content::assemble(this->list, screenOrder())),
        services(content, trace) {
    services.useSettingsDir(dir);
    app = std::make_unique<App>(content, services.services(), trace, this->list);
    invariants = std::make_unique<Invariants>(*app, dir);
    // Both hooks are set before start() runs, so the first screen entered is reported too.
    app->stage().onEnter = [this](const std::string& s, int k) { invariants->entered(s, k); };
    app->stage().onFault = [this](const std::string& f) { invariants->fault(f); };
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  ~Installed() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void start() {
    invariants->starting();
    app->start();
    tick();
  }
  void holds() {
    // A failed ASSERT returns from this helper alone; the test that called it records the failure
    // and runs on.
    auto v = invariants->check();
    ASSERT_FALSE(v) << *v;
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) services.tick(app->stage());
    holds();
  }
  // Finds the control by its path on the current screen, taps it, lets the services settle and
  // checks the invariants. A missing control fails with the path and the screen, and nothing is
  // tapped.
  void tap(const std::string& path) {
    auto obj = app->stage().find(path);
    ASSERT_TRUE(obj) << path << " on " << at();
    app->stage().tap(obj);
    services.settle();
    holds();
  }
  // An unknown name prints as text no test expects, so a misspelt field fails a comparison with
  // "0" instead of passing it.
  std::string field(const std::string& name) { return app->root().fields.print(name).value_or("no such field"); }
  std::string at() { return app->stage().currentScene() + "/" + std::to_string(app->stage().currentScreen()); }
  // The question posed, as the answer clips carry it.
  int rightPlace() {
    // The question is read from the first answer clip; its place is the number of the Figure_ clip
    // to tap. 0 means no clip or no question was found.
    auto o = app->stage().find("Figure_1");
    auto q = o ? o->attached<quizzes::Question>() : nullptr;
    return q ? q->place : 0;
  }

  // The order of these members matters: content is assembled from list, services take content and
  // trace, and the app and its invariants are built last and destroyed first.
  std::filesystem::path dir;
  std::vector<Module> list;
  content::Content content;
  RecordingTrace trace;
  HeadlessServices services;
  std::unique_ptr<App> app;
  std::unique_ptr<Invariants> invariants;
};

TEST(Modules, ANewBoardAndANewBankWorkEndToEndBesideTheAppsOwn) {
  Installed a(withFarm());
  ASSERT_EQ(a.app->validate(), std::vector<std::string>{});
  a.start();
  a.tap("a000");
  ASSERT_EQ(a.at(), "Scene_MAin/1");

  // The menu has the board's button; its tiles go by way of the dispatch screen.
  a.tap("bu9");
  EXPECT_EQ(a.at(), "Scene_Farm/1");
  EXPECT_EQ(a.field("current_Scene"), kFarm);
  a.tap("BW_2");
  EXPECT_EQ(a.at(), "Scene_Farm/2");
  EXPECT_EQ(a.field("Farm"), "2");
  // Opening a farm tile must leave the index fields of the other boards at their start value.
  for (const char* other : {"Animal", "Veg", "COL"}) EXPECT_EQ(a.field(other), "0") << other;
  a.tap("BW_4");
  EXPECT_EQ(a.at(), "Scene_Farm/4");

  // The bank asks its five questions; each right answer lights the star meter a step.
  a.tap("exercises");
  ASSERT_EQ(a.at(), "Scene_TraFarm/1");
  for (int q = 1; q <= 5; ++q) {
    const int right = a.rightPlace();
    ASSERT_NE(right, 0) << "question " << q;
    int r = std::stoi(a.field("Correct_characterFarm"));
    EXPECT_TRUE(r >= 1 && r <= 4) << r;
    a.tap("Figure_" + std::to_string(right));
    EXPECT_EQ(a.field("CountFarm"), std::to_string(q));
    // A lit star reads 0: after the third right answer, AlphFarm3 must be "0".
    EXPECT_EQ(a.field("AlphFarm" + std::to_string(q)), "0") << "star " << q << " lit";
    // After the fifth answer this tap leaves the quiz, which is why the scratch card is expected
    // after the loop.
    a.tap("button_next");
  }
  for (const char* other : {"CountP", "CountG", "Count5"}) EXPECT_EQ(a.field(other), "0") << other;

  // Done: the scratch card, and its back button returns to the board.
  EXPECT_EQ(a.at().rfind("Scene_photos/", 0), 0u) << a.at() << ": a picture of the card";
  a.tap("ToBackButton");
  EXPECT_EQ(a.at(), "Scene_Farm/1");
  // A second visit, left before any answer, must also lead back to the board.
  a.tap("exercises");
  a.tap("button_back_2");
  EXPECT_EQ(a.at(), "Scene_Farm/1");
  a.tap("button_BackW");
  EXPECT_EQ(a.at(), "Scene_MAin/1");
}

// Leaves the farm modules out, since the cases using it bring their own "farm board" on the same
// scene.
std::vector<Module> appWith(Module m) {
  std::vector<Module> list = modules();
  list.push_back(std::move(m));
  return list;
}

// A module that installs STEP, for what a copied feature might do.
Module doing(const char* name, std::function<void(AppRoot&)> step) {
  return {.name = name, .addContent = [](content::Content&) {}, .install = std::move(step)};
}

// Declares a single field under the given name when the feature is built, which is enough to clash
// with another module's field.
struct Holder : Feature {
  Holder(AppRoot& root, const char* name) : field(root.fields, name) {}
  Field<Int32> field;
};

// Each of these four rows changes one name of the valid farm board or bank, to provoke one
// particular fault.
constexpr std::array<boards::Board, 1> kFarmOnColours{farmBoard("fl_BW_", "COL")};
constexpr std::array<boards::Board, 1> kFarmWithoutIndex{farmBoard("fl_BW_", nullptr)};
constexpr std::array<boards::Board, 1> kFarmOnColourHandlers{farmBoard("fl_BC_", "Farm")};
constexpr std::array<quizzes::BankRow, 1> kBankOnPlants{farmBank("CountP")};

TEST(Modules, ModulesThatReachIntoEachOtherKeepTheAppFromStarting) {
  const struct {
    const char* what;
    std::vector<Module> list;
    std::string fault;
  } cases[] = {
      {"a bank copied with the plants bank's field names",
       withFarm({quizzes::bankModule("copied bank", kBankOnPlants, {{"Scene_TraCopy", 1}})}),
       "field CountP is declared by quizzes and by copied bank"},
      {"a field of one name in two modules",
       withFarm({doing("copy", [](AppRoot& root) { root.addFeature<Holder>("Farm"); })}),
       "field Farm is declared by farm board and by copy"},
      {"a board on another's index field",
       appWith(boards::module("farm board", kFarmOnColours)),
       "field COL is declared by picture boards and by farm board"},
      {"a board without an index field",
       appWith(boards::module("farm board", kFarmWithoutIndex)),
       "board Scene_Farm has no index field of its own"},
      {"two modules binding one screen",
       withFarm({doing("copy", [](AppRoot& root) { root.stage.bindEntry("Scene_1", 1, [] {}); })}),
       "Scene_1/1 is bound by two modules, lessons and copy"},
      {"a handler id of two modules",
       appWith(boards::module("farm board", kFarmOnColourHandlers)),
       "handler fl_BC_26 is used by two modules, picture boards and farm board"},
  };
  for (const auto& c : cases) {
    Installed a(c.list);
    // The app is validated but not started, since the faults must show before any screen is
    // entered.
    auto faults = a.app->validate();
    bool found = false;
    // One exact match among the faults is enough, because a case can raise several: the copied
    // bank also repeats names of the farm quiz, such as Correct_characterFarm.
    for (const auto& f : faults) found |= f == c.fault;
    EXPECT_TRUE(found) << c.what << ": got " << (faults.empty() ? "no fault" : faults.front());
  }
}

}  // namespace
}  // namespace lawha::test

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the files of the quizzes folder share, and what quizzes.cpp puts together.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "app/app_root.h"
#include "content/content.h"

namespace lawha::quizzes {

struct BankRow;

// The classes every bank draws from, the feedback, the screens of ROWS and the test's results.
void addQuizContent(content::Content& c, std::span<const BankRow> rows);
// The screens of each bank of ROWS.
void addBankScreens(content::Content& c, std::span<const BankRow> rows);

// A root field whose name comes from a bank's row: registered by that name, or unnamed (and
// so not printable) when the row gives none. Copies share the one value.
template <class T>
class BankField {
 public:
  BankField() = default;
  // A field that prints as printValue prints its value; none when NAME is empty.
  BankField(FieldRegistry& registry, const std::string& name)
      : BankField(registry, name, [](const T& v) { return printValue(v); }) {}
  BankField(FieldRegistry& registry, const std::string& name, std::function<std::string(const T&)> print) {
    if (!name.empty()) registry.add(name, [v = value_, print = std::move(print)] { return print(*v); });
  }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return value_.get(); }

 private:
  std::shared_ptr<T> value_ = std::make_shared<T>();
};

inline std::string name(const char* n, const std::string& suffix = {}) { return n ? n + suffix : std::string(); }


// The test's score, which the test parts raise and the result screens read, and the worth
// of the open test question.
class TestScore : public Feature {
 public:
  explicit TestScore(AppRoot& root)
      : The_total_score{root.fields, "The_total_score"}, Current_choice{root.fields, "Current_choice"} {}
  Field<Int32> The_total_score;
  Field<Int32> Current_choice;
};

// The banks of ROWS (which outlive the app) on their screens; SCORE is the test's, for test
// parts, and null where ROWS hold none.
void installQuizEngine(AppRoot& root, std::span<const BankRow> rows, TestScore* score);
// What every bank shares: the feedback clips' endings and the sounds the questions ask.
void installQuizFeedback(AppRoot& root);
void installTestResults(AppRoot& root, const TestScore& score);

}  // namespace lawha::quizzes

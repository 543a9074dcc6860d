// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What must hold after every event the app is given, in whatever order a child gives them:
// the shown screen is one of the table, no move missed its target, the return address holds
// a scene it may name, one app sound plays at most, no handler piles up on a target, every
// display-wide listener belongs to the scene shown, and the settings files the app writes
// hold only what it writes. The driver checks them after each command, the monkey after each
// event.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modules.h"

namespace lawha {

class Invariants {
 public:
  Invariants(App& app, std::filesystem::path settingsDir);

  // Hooks of the stage: a fault of the app's code, and a screen entered (before its script).
  void fault(const std::string& what);
  void entered(const std::string& scene, int screen);
  // Just before the app starts: display-wide listeners present now belong to the whole run,
  // and settings files present now are the user's until the app writes them.
  void starting();

  // The first invariant broken now, in one sentence; nothing when all hold.
  std::optional<std::string> check();

 private:
  using ListenerKey = std::pair<EventType, std::string>;
  void noteDisplayListeners(const std::string& owner);
  std::optional<std::string> checkListeners() const;
  std::optional<std::string> checkOwners() const;
  std::optional<std::string> checkSettings() const;

  App& app_;
  std::filesystem::path settingsDir_;
  // The bytes of each settings file as the run found it: a user's own odd value is no fault
  // of the app, which reads it as its default.
  std::map<std::string, std::string> settingsBefore_;
  std::vector<std::string> faults_;
  bool menuShown_ = false;
  std::string shownScene_;  // the scene shown as far as the hooks have seen
  // Display-wide listeners by the scene shown when each was added; "" for the whole run.
  std::map<ListenerKey, std::string> displayOwners_;
};

}  // namespace lawha

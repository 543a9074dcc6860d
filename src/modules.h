// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The composition root: the one list of feature modules, the content they make up, and the
// whole app on a set of services, installed and validated at start-up.

#include <memory>
#include <string>
#include <vector>

#include "app/app_root.h"
#include "app/module.h"
#include "content/content.h"
#include "platform/services.h"
#include "platform/stage.h"
#include "platform/trace.h"

namespace lawha {

// Every feature, in the order it installs: a later module binds over an earlier one.
const std::vector<Module>& modules();

namespace content {
// The embedded default content: the scene table plus every module's placements and assets.
const Content& embedded();
}  // namespace content

class App {
 public:
  App(const content::Content& content, Services services, Trace& trace);
  // Faults between content and code, one sentence each; the app must not start with any.
  std::vector<std::string> validate() const;
  void start();

  Stage& stage() { return stage_; }
  AppRoot& root() { return root_; }
  Services& services() { return services_; }

 private:
  NullServices nulls_;
  Services services_;
  Stage stage_;
  AppRoot root_;
};

}  // namespace lawha

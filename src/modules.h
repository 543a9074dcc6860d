// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The composition root: the one list of feature modules, the screen order, the content they
// make up, and the whole app on a set of services, installed and validated at start-up.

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

// Every feature, in the order it installs.
const std::vector<Module>& modules();

// The scenes in the order the playhead steps through them, across scene borders.
const std::vector<std::string>& screenOrder();

namespace content {
// The content of MODULES: their scenes in ORDER (a scene the order leaves out comes after
// those it names, in module order), their main-menu buttons, then every module's own content.
Content assemble(const std::vector<Module>& modules, const std::vector<std::string>& order);
// The embedded default content: the app's own modules.
const Content& embedded();
}  // namespace content

class App {
 public:
  // MODULES are the ones CONTENT was assembled from.
  App(const content::Content& content, Services services, Trace& trace,
      const std::vector<Module>& modules = lawha::modules());
  // Faults between content and code, and between modules, one sentence each; the app must
  // not start with any.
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

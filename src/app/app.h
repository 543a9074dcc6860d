#pragma once
// The whole app on a set of services: the stage, the root object and every feature,
// installed and validated against the content at start-up.

#include <memory>
#include <string>
#include <vector>

#include "app/app_root.h"
#include "content/content.h"
#include "platform/services.h"
#include "platform/stage.h"
#include "platform/trace.h"

namespace lawha {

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
  Services services_;
  Stage stage_;
  AppRoot root_;
};

// Binds every feature's entry scripts, state scripts and handlers to the root.
void installFeatures(AppRoot& root);

}  // namespace lawha

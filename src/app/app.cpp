/*
 * Builds the stage and root and installs the features during construction, so validate can check
 * their bindings before start runs.
 */
#include "app/app.h"

namespace lawha {

App::App(const content::Content& content, Services services, Trace& trace)
    : services_(services), stage_(content, trace), root_(stage_, services_) {
  installFeatures(root_);
}

std::vector<std::string> App::validate() const { return content::validate(stage_.content(), stage_.bindings()); }

void App::start() { stage_.start(); }

}  // namespace lawha

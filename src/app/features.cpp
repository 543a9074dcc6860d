#include "app/app.h"
#include "app/exit_panel.h"
#include "app/sections.h"
#include "app/shell.h"

namespace lawha {

void installFeatures(AppRoot& root) {
  installSectionStops(root);  // first: the sections' own features bind over these
  installShell(root);
  installExitPanel(root);
}

}  // namespace lawha

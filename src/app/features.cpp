#include "app/adverts.h"
#include "app/app.h"
#include "app/sections.h"
#include "app/shell.h"

namespace lawha {

void installFeatures(AppRoot& root) {
  installSectionStops(root);  // first: the sections' own features bind over these
  installShell(root);
  installAdverts(root);  // after the shell: binds over its start-up screen
}

}  // namespace lawha

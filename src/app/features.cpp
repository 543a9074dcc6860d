#include "app/app.h"
#include "app/shell.h"

namespace lawha {

void installFeatures(AppRoot& root) { installShell(root); }

}  // namespace lawha

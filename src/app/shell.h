#pragma once

#include "app/app_root.h"

namespace lawha {

// Start-up, the start screen, the main menu, the keys and the shared effect clip.
void installShell(AppRoot& root);

}  // namespace lawha

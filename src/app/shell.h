#pragma once

#include <string>

#include "app/app_root.h"

namespace lawha {

// Start-up, the start screen, the main menu, the keys and the shared effect clip.
void installShell(AppRoot& root);

// The store developer page, built from the build settings alone.
std::string storePageUrl();

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the shell's files share, as its module row starts them.

#include <string>

#include "app/app_root.h"
#include "content/content.h"

namespace lawha {

// Start-up, the start screen, the main menu, the keys and the shared effect clip.
void installMenu(AppRoot& root);
void installExitPanel(AppRoot& root);
void installAdverts(AppRoot& root);

// The store developer page, built from the build settings alone.
std::string storePageUrl();

namespace content {
void addMenuContent(Content& c);
void addExitPanelContent(Content& c);
void addAdvertsContent(Content& c);
}  // namespace content

}  // namespace lawha

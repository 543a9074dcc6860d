// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the shell's files share, as its module row starts them.

#include <string>

#include "app/app_root.h"
#include "content/content.h"

namespace lawha::shell {

// Start-up, the start screen, the main menu, the keys and the shared effect clip.
void installMenu(AppRoot& root);
void installExitPanel(AppRoot& root);
void installAdverts(AppRoot& root);

// The store developer page, built from the build settings alone.
std::string storePageUrl();

void addMenuContent(content::Content& c);
void addExitPanelContent(content::Content& c);
void addAdvertsContent(content::Content& c);

}  // namespace lawha::shell

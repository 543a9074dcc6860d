// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/shell.h"

#include "shell/parts.h"

namespace lawha {

const Module kShellModule{
    "shell",
    [](content::Content& c) {
      content::addMenuContent(c);
      content::addExitPanelContent(c);
      content::addAdvertsContent(c);
    },
    [](AppRoot& root) {
      installMenu(root);
      installExitPanel(root);
      installAdverts(root);  // after the menu: binds over its start-up screen
    },
};

}  // namespace lawha

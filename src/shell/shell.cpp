// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/shell.h"

#include "content/scenes.h"
#include "shell/parts.h"

namespace lawha::shell {

// Ties the shell into the app as one module row: it lists the three scenes with their screen
// counts, gathers the content of the menu, exit panel and adverts, then installs their behaviour.
const Module kShellModule{
    .name = "shell",
    .scenes = {{content::kSceneStartUp, 1},
               {content::kSceneStart, 9, {{1, "EXitPanel"}}},
               {content::kSceneMenu, 105, {{1, "EXitPanel"}}, true}},
    .addContent = [](content::Content& c) {
      addMenuContent(c);
      addExitPanelContent(c);
      addAdvertsContent(c);
    },
    .install = [](AppRoot& root) {
      installMenu(root);
      installExitPanel(root);
      installAdverts(root);  // after the menu: binds over its start-up screen
    },
};

}  // namespace lawha::shell

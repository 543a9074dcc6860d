#include "app/adverts.h"
#include "app/app.h"
#include "app/exit_panel.h"
#include "app/sections.h"
#include "app/shell.h"
#include "lessons/letters.h"
#include "lessons/numbers.h"

namespace lawha {

void installFeatures(AppRoot& root) {
  installSectionStops(root);  // first: the sections' own features bind over these
  installShell(root);
  installNumbersLesson(root);
  installExitPanel(root);
  installAdverts(root);  // after the shell: binds over its start-up screen
  installLetterLessons(root);
}

}  // namespace lawha

#include "app/app.h"
#include "app/sections.h"
#include "app/shell.h"
#include "lessons/letters.h"
#include "lessons/numbers.h"

namespace lawha {

void installFeatures(AppRoot& root) {
  installSectionStops(root);  // first: the sections' own features bind over these
  installShell(root);
  installNumbersLesson(root);
  installLetterLessons(root);
}

}  // namespace lawha

/*
 * Fills one Content from the scene table and the add functions on first use, then shares it
 * read-only.
 */
#include "content/scenes.h"

namespace lawha::content {

const Content& embedded() {
  static const Content content = [] {
    Content c;
    c.scenes = sceneTable();
    addShellContent(c);
    addNumbersContent(c);
    addExitPanelContent(c);
    addAdvertsContent(c);
    addLettersContent(c);
    return c;
  }();
  return content;
}

}  // namespace lawha::content

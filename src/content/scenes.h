#pragma once
// The scene table: every scene in screen order, its screen count, entry-script screens and labels.

#include <vector>

#include "content/content.h"

namespace lawha::content {

std::vector<SceneDef> sceneTable();

// Each feature adds its placements, clip classes and assets to the content.
void addShellContent(Content& c);
void addNumbersContent(Content& c);
void addExitPanelContent(Content& c);
void addAdvertsContent(Content& c);
void addLettersContent(Content& c);

}  // namespace lawha::content

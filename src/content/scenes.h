#pragma once
// The scene table: every scene in screen order, its screen count, entry-script screens and labels.

#include <vector>

#include "content/content.h"

namespace lawha::content {

std::vector<SceneDef> sceneTable();

}  // namespace lawha::content

#pragma once

#include "app/app_root.h"

namespace lawha {

void installSectionStops(AppRoot& root);

}  // namespace lawha

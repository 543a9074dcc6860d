#pragma once
// First screens of the sections whose own features are not built yet.

#include "app/module.h"

namespace lawha {

extern const Module kUnbuiltSections;

}  // namespace lawha

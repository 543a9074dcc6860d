#pragma once
// The writing boards: numerals and letters traced with a finger.

#include "app/module.h"

namespace lawha::writing {

extern const Module kWritingModule;

}  // namespace lawha::writing

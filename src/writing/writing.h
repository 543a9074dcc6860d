// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The writing boards: numerals and letters traced with a finger.

#include "app/module.h"

namespace lawha::writing {

extern const Module kWritingModule;

}  // namespace lawha::writing

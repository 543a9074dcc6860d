// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scratch card: the reward every finished quiz opens. One of twelve pictures lies under an
// opaque cover that the child rubs away; at half the card the cover goes with stars and praise.

#include "app/module.h"

namespace lawha::scratch {

extern const Module kScratchModule;

}  // namespace lawha::scratch

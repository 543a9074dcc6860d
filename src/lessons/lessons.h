// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The numbers lesson and the three letter lessons, with their style controls and sticker
// panels. The letter table serves every feature that shows or says letters, the numerals and
// the spoken numbers every feature that shows or says numbers.

#include "app/module.h"
#include "lessons/counting_groups.h"
#include "lessons/items.h"
#include "lessons/letter_table.h"

namespace lawha::lessons {

extern const Module kLessonsModule;

}  // namespace lawha::lessons

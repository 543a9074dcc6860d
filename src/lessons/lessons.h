#pragma once
// The numbers lesson and the three letter lessons, with their style controls and sticker
// panels. The letter table serves every feature that shows or says letters.

#include "app/module.h"
#include "lessons/letter_table.h"

namespace lawha {

extern const Module kLessonsModule;

}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Quran section: the surah menu and the eight surahs, each recited verse by verse with a
// picture and a gift per verse.

#include "app/module.h"

namespace lawha::quran {

extern const Module kQuranModule;

}  // namespace lawha::quran

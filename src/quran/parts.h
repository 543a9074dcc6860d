// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Quran section's files share, as its module row starts them.

#include "app/app_root.h"
#include "content/content.h"

namespace lawha::quran {

void addQuranContent(content::Content& c);

}  // namespace lawha::quran

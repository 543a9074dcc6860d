#pragma once
// What the Quran section's files share, as its module row starts them.

#include "app/app_root.h"
#include "content/content.h"

namespace lawha {

void installQuran(AppRoot& root);

namespace content {
void addQuranContent(Content& c);
}  // namespace content

}  // namespace lawha

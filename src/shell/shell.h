// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shell: start-up, the start screen, the main menu, the device keys, the adverts and the
// exit panel.

#include "app/module.h"

namespace lawha::shell {

extern const Module kShellModule;

}  // namespace lawha::shell

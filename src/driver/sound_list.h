// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound classes of the embedded content listed for the build and for readers: the words
// each voice says (the build speaks them into files) and the sound part of docs/assets.md.

#include <string>
#include <utility>
#include <vector>

#include "content/content.h"

namespace lawha {

// The sound classes of the embedded content, module by module (name, its sounds), in the
// order the modules add them.
std::vector<std::pair<std::string, std::vector<content::SoundDef>>> soundsByModule();

// One line per sound class that has words, "CLASS<TAB>WORDS", in catalogue order.
std::string voiceList();

// Every sound class, feature by feature: its class (the file name a recording takes), its
// words and what it plays from when no file of its name is given. Markdown.
std::string soundDoc();

// `doc` with the part between the sound markers replaced by `soundDoc()`; empty when `doc`
// lacks the markers.
std::string withSoundDoc(const std::string& doc);

}  // namespace lawha

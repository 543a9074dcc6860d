// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text the verse pictures show: the stored chapters (data/quran/, kept exactly as they
// came), compiled into the program.

#include <span>
#include <string>

#include "app/embedded.h"

namespace lawha::quran {

// The stored chapter files, one per surah, as compiled in.
std::span<const EmbeddedFile> chapterFiles();

// Verse VERSE of surah SURAH in the Uthmani script, as the stored chapter has it but for its
// open tanween, written with Unicode's own marks; empty when no stored chapter holds it.
const std::string& verseText(int surah, int verse);

}  // namespace lawha::quran

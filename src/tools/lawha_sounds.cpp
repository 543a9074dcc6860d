// SPDX-License-Identifier: GPL-3.0-or-later
// The build's view of the sound classes. `--voices` lists the words each voice says (the
// build speaks them with scripts/voices); `--doc FILE` writes the sound part of FILE
// (docs/assets.md) afresh.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "driver/sound_list.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "--voices" && argc == 2) {
    std::cout << lawha::voiceList();
    return 0;
  }
  if (mode == "--doc" && argc == 3) {
    std::stringstream was;
    was << std::ifstream(argv[2]).rdbuf();
    const std::string now = lawha::withSoundDoc(was.str());
    if (now.empty()) {
      std::cerr << "lawha_sounds: " << argv[2] << " has no sound markers\n";
      return 1;
    }
    if (now != was.str()) std::ofstream(argv[2]) << now;
    return 0;
  }
  std::cerr << "usage: lawha_sounds --voices | --doc FILE\n";
  return 2;
}

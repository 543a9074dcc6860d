#include "frontend/desktop_services.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <iostream>

namespace lawha::frontend {

bool isWebUrl(std::string_view url) {
  auto startsWith = [&](std::string_view prefix) {
    return url.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  };
  return startsWith("http://") || startsWith("https://");
}

void SystemBrowser::open(const std::string& url, const std::string&) {
  if (!isWebUrl(url)) {
    std::cerr << "lawha: not a web address, not opened: " << url << '\n';
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) std::cerr << "lawha: cannot open " << url << ": " << SDL_GetError() << '\n';
}

void StderrDebug::write(std::string_view text) { std::cerr << text << '\n'; }

void WindowHost::command(const std::string& cmd) {
  if (cmd == "quit") exit();
}

}  // namespace lawha::frontend

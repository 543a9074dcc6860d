// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/desktop_services.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <iostream>

#include "platform/trace.h"

namespace lawha::frontend {

// Hands web addresses to the system browser, writes messages to stderr and lets the app end
// itself. An address must pass the prefix test before SDL gets it; a refusal or failure is only
// printed, so the caller learns nothing of it.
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
    std::cerr << "lawha: not a web address, not opened: " << Trace::escapeTraceLine(url) << '\n';
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0)
    std::cerr << "lawha: cannot open " << Trace::escapeTraceLine(url) << ": " << SDL_GetError() << '\n';
}

// One line a message, escaped as the trace is: the text may come from outside.
void StderrDebug::write(std::string_view text) { std::cerr << Trace::escapeTraceLine(text) << '\n'; }

void WindowHost::command(const std::string& cmd) {
  if (cmd == "quit") exit();
}

}  // namespace lawha::frontend

// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up figure: a bare SDL2 program that opens an 800 x 480 window, fills
// it and shows it, reporting the moment as the app does with --report-first-frame. It uses
// the window surface without GPU textures, the quickest way SDL has to show a picture.

#include <SDL.h>

#include <chrono>
#include <cstdio>

int main(int, char**) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 480, 0);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xFF, 0xF7, 0xE6));
  SDL_UpdateWindowSurface(window);
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf("first-frame %.6f\n", std::chrono::duration<double>(now).count());
  std::fflush(stdout);
  for (SDL_Event e; SDL_WaitEvent(&e) && e.type != SDL_QUIT;) {
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

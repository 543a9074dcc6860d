// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window: the stage drawn at the window's pixel size, kept at its aspect between black
// bars, and the mouse, touch and keys turned into the stage's input. The picture is Cairo's
// and goes to the screen through SDL's window surface: no GPU renderer, so no GL library is
// ever loaded for what is only a copy of an image.

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/stage.h"
#include "render/renderer.h"

namespace lawha::frontend {

struct WindowOptions {
  bool fullscreen = false;
};

class Window {
 public:
  // Throws std::runtime_error when SDL has no video or window to give.
  explicit Window(const WindowOptions& opts);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles the queued input, waiting up to WAIT_MS for some (a negative WAIT_MS: until some
  // comes). Returns false when the app is to end: the window was closed, or Back went
  // unhandled to the system. HANDLED, when given, tells whether any event came.
  bool handleEvents(Stage& stage, int waitMs, bool* handled = nullptr);

  // Takes over a renderer that has drawn the stage already (before the window opened): if
  // the window's size is the one it drew at, the next present shows that frame as it is.
  void adopt(render::Renderer&& drawn) { stageRenderer_ = std::move(drawn); }

  // Draws the stage again if it changed (or the window needs it) and shows it; returns
  // whether it drew.
  bool present(const DisplayObject& root);

  // The stage point under a point of the window (in SDL's window coordinates).
  Point toStage(double windowX, double windowY) const;

  SDL_Window* sdlWindow() const { return window_; }

  // F11's: full screen on the desktop's size, or back to the window it was.
  void toggleFullscreen();

 private:
  SDL_Rect viewport() const;  // the stage's place in the window's pixels
  void handle(Stage& stage, const SDL_Event& e, bool& keepRunning);

  SDL_Window* window_ = nullptr;
  int surfaceW_ = 0, surfaceH_ = 0;  // the window surface the last frame went to
  bool dirty_ = true;  // the window lost its picture (shown, resized, exposed)
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;  // the app has one pointer: the first finger down is it
  render::Renderer stageRenderer_;
};

// Sets an environment variable until destroyed, then puts back what it was (or unsets it).
// The environment is the process's: made and destroyed only while no other thread runs.
class EnvironmentOverride {
 public:
  EnvironmentOverride(std::string name, const std::string& value);
  ~EnvironmentOverride();
  EnvironmentOverride(const EnvironmentOverride&) = delete;
  EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

 private:
  std::string name_;
  std::optional<std::string> before_;
};

}  // namespace lawha::frontend

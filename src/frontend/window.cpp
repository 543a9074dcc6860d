// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/picture_decoder.h"

namespace lawha::frontend {

// The app's icon at 64 pixels, made by the build from the same drawing as the desktop's.
extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPng_size;

namespace {

// The window manager shows it beside the title and in the task switcher; a window without
// one gets a generic icon there.
void setIcon(SDL_Window* window) {
  auto icon = decodePicture({reinterpret_cast<const char*>(kWindowIconPng), kWindowIconPng_size}).bitmap;
  if (!icon) return;
  // The decoder gives premultiplied colour; SDL's ARGB is straight.
  std::vector<std::uint32_t> argb(icon->argb.size());
  std::transform(icon->argb.begin(), icon->argb.end(), argb.begin(), [](std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 0 || a == 255) return p;
    auto channel = [&](int shift) { return std::min<std::uint32_t>(255, (((p >> shift) & 0xff) * 255 + a / 2) / a) << shift; };
    return (a << 24) | channel(16) | channel(8) | channel(0);
  });
  if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), icon->width, icon->height, 32,
                                                                icon->width * 4, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_SetWindowIcon(window, surface);  // SDL keeps a copy
    SDL_FreeSurface(surface);
  }
}

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

}  // namespace

Window::Window(const WindowOptions& opts) {
  // Touches arrive as finger events only, not a second time as a mouse; Back comes to the app.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Left to itself SDL backs a window surface with a GPU texture, which maps the whole GL
  // stack (tens of megabytes and a tenth of a second) to copy one image. The plain surface
  // is what a Cairo picture needs.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) fail("no video");
  // With no display SDL falls back to drawing off screen: an app nobody can see. Only a
  // caller who asked for such a driver (tests) gets one.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_SetError("no display to open a window on (try --headless --script FILE)");
    fail("no window");
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (opts.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Lawha", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, render::kStageWidth,
                             render::kStageHeight, flags);
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    fail("no window");
  }
  SDL_SetWindowMinimumSize(window_, render::kStageWidth / 4, render::kStageHeight / 4);
  setIcon(window_);
  // The first touch of the window's memory, ours and the display server's, costs more than a
  // frame's copy: done now, while the app may still be making its first frame.
  if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_UpdateWindowSurface(window_);
  }
}

void Window::toggleFullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  // The desktop's size, not a mode change: the stage keeps its shape between bars.
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  dirty_ = true;
}

Window::~Window() {
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SDL_Rect Window::viewport() const {
  int pw = 0, ph = 0;
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  const double scale = std::min(static_cast<double>(pw) / render::kStageWidth, static_cast<double>(ph) / render::kStageHeight);
  const int w = std::max(1, static_cast<int>(std::lround(render::kStageWidth * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(render::kStageHeight * scale)));
  return {(pw - w) / 2, (ph - h) / 2, w, h};
}

Point Window::toStage(double windowX, double windowY) const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  // Window coordinates are points; on a high-density screen a point is several pixels.
  const double px = ww > 0 ? windowX * pw / ww : windowX;
  const double py = wh > 0 ? windowY * ph / wh : windowY;
  const SDL_Rect v = viewport();
  return {(px - v.x) * render::kStageWidth / v.w, (py - v.y) * render::kStageHeight / v.h};
}

bool Window::handleEvents(Stage& stage, int waitMs, bool* handled) {
  bool keepRunning = true;
  SDL_Event e;
  const bool got = waitMs < 0 ? SDL_WaitEvent(&e) == 1 : SDL_WaitEventTimeout(&e, waitMs) == 1;
  if (handled) *handled = got;
  if (!got) return true;
  do handle(stage, e, keepRunning);
  while (keepRunning && SDL_PollEvent(&e));
  return keepRunning;
}

void Window::handle(Stage& stage, const SDL_Event& e, bool& keepRunning) {
  switch (e.type) {
    case SDL_QUIT:
      keepRunning = false;  // closing the window ends the app as the system ending it would
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
        dirty_ = true;
      if (e.window.event == SDL_WINDOWEVENT_LEAVE || e.window.event == SDL_WINDOWEVENT_ENTER) {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        Point p = toStage(mx, my);
        stage.pointer(e.window.event == SDL_WINDOWEVENT_LEAVE ? EventType::PointerLeave : EventType::PointerEnter, p.x, p.y);
      }
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      Point p = toStage(e.button.x, e.button.y);
      stage.pointer(e.type == SDL_MOUSEBUTTONDOWN ? EventType::PointerDown : EventType::PointerUp, p.x, p.y);
      return;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      Point p = toStage(e.motion.x, e.motion.y);
      stage.pointer(EventType::PointerMove, p.x, p.y);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      if (e.type == SDL_FINGERDOWN && !fingerDown_) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
      } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
        return;
      }
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      Point p = toStage(e.tfinger.x * ww, e.tfinger.y * wh);
      if (e.type == SDL_FINGERDOWN) {
        // A finger arrives where it lands: what it is over hears it first, as a mouse would.
        stage.pointer(EventType::PointerMove, p.x, p.y);
        stage.pointer(EventType::PointerDown, p.x, p.y);
      } else if (e.type == SDL_FINGERUP) {
        fingerDown_ = false;
        stage.pointer(EventType::PointerUp, p.x, p.y);
      } else {
        stage.pointer(EventType::PointerMove, p.x, p.y);
      }
      return;
    }
    case SDL_KEYDOWN: {
      if (e.key.repeat) return;
      const SDL_Keycode k = e.key.keysym.sym;
      if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
        // Unhandled, Back leaves the app, as the system does with it.
        if (!stage.key(Key::Back)) keepRunning = false;
      } else if (k == SDLK_MENU || k == SDLK_APPLICATION) {
        stage.key(Key::Menu);
      } else if (k == SDLK_F11) {
        // The desktop's key, not the phone's: the app never hears it.
        toggleFullscreen();
      }
      return;
    }
    default:
      return;
  }
}

bool Window::present(const DisplayObject& root) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  // A new size gives a new surface, with nothing on it yet.
  if (surface->w != surfaceW_ || surface->h != surfaceH_) {
    surfaceW_ = surface->w;
    surfaceH_ = surface->h;
    dirty_ = true;
  }
  const SDL_Rect v = viewport();
  const bool changed = stageRenderer_.render(root, v.w, v.h);
  if (!changed && !dirty_) return false;
  const Pixels& f = stageRenderer_.frame();
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(f.argb.data()), f.width,
                                                            f.height, 32, f.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!picture) return false;
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  if (dirty_) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_Rect to = v;  // the blit clips it
    SDL_BlitSurface(picture, nullptr, surface, &to);
    SDL_UpdateWindowSurface(window_);
  } else {
    // Only what the frame drew again goes to the screen: the rest is there already.
    std::vector<SDL_Rect> shown;
    for (const auto& r : stageRenderer_.drawnAgain()) {
      SDL_Rect from{r.x, r.y, r.width, r.height}, to{v.x + r.x, v.y + r.y, r.width, r.height};
      SDL_BlitSurface(picture, &from, surface, &to);
      shown.push_back(to);
    }
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
  }
  SDL_FreeSurface(picture);
  dirty_ = false;
  return true;
}

EnvironmentOverride::EnvironmentOverride(std::string name, const std::string& value) : name_(std::move(name)) {
  if (const char* before = std::getenv(name_.c_str())) before_ = before;
  setenv(name_.c_str(), value.c_str(), 1);
}

EnvironmentOverride::~EnvironmentOverride() {
  if (before_)
    setenv(name_.c_str(), before_->c_str(), 1);
  else
    unsetenv(name_.c_str());
}

}  // namespace lawha::frontend

// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>
#include <stdlib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <ogg/ogg.h>
#include <opus.h>
#include <time.h>

#include "../platform/fixture.h"
#include "frontend/desktop_services.h"
#include "frontend/mixer_sound.h"
#include "frontend/window.h"
#include "platform/headless_sound.h"

namespace lawha {
namespace {

using frontend::Window;

// No display and no sound card needed: SDL's dummy drivers, unless the caller chose others.
const bool kDummyDrivers = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

// A window on SDL's dummy video driver over the fixture's stage, at its start screen A/1
// where "btn" stands at (10, 10), 100 by 50.
struct WindowFixture : ::testing::Test {
  WindowFixture() {
    f.stage.start();
    f.stage.control("btn").on(EventType::Click, "count", [this](Event&) { ++clicks; });
    f.stage.application().addListener(EventType::KeyDown, "keys", [this](Event& e) {
      keys.push_back(e.key);
      if (suppress) e.preventDefault();
    });
  }
  void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window.sdlWindow());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  void key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    push(e);
  }
  // Lets the window settle at SIZE, then drops what came of it.
  void resize(int w, int h) {
    SDL_SetWindowSize(window.sdlWindow(), w, h);
    SDL_PumpEvents();
    window.handleEvents(f.stage, 0);
  }

  test::StageFixture f;
  Window window{frontend::WindowOptions{}};
  int clicks = 0;
  std::vector<Key> keys;
  bool suppress = true;
};

TEST_F(WindowFixture, MouseAndTouchReachTheControlUnderThePointer) {
  struct Case {
    const char* what;
    int windowW, windowH;
    std::function<void(WindowFixture&)> input;
    int clicks;
  } cases[] = {
      {"mouse on it", 800, 480, [](WindowFixture& t) { t.mouse(SDL_MOUSEBUTTONDOWN, 30, 30); t.mouse(SDL_MOUSEBUTTONUP, 31, 31); }, 1},
      {"mouse beside it", 800, 480, [](WindowFixture& t) { t.mouse(SDL_MOUSEBUTTONDOWN, 130, 30); t.mouse(SDL_MOUSEBUTTONUP, 130, 30); }, 0},
      {"mouse slid off before up", 800, 480, [](WindowFixture& t) { t.mouse(SDL_MOUSEBUTTONDOWN, 30, 30); t.mouse(SDL_MOUSEBUTTONUP, 300, 300); }, 0},
      // Twice as wide: the stage sits in the middle, 400 pixels in.
      {"mouse in a letterboxed window", 1600, 480, [](WindowFixture& t) { t.mouse(SDL_MOUSEBUTTONDOWN, 430, 30); t.mouse(SDL_MOUSEBUTTONUP, 430, 30); }, 1},
      {"mouse in the bar, where the stage would be unscaled", 1600, 480, [](WindowFixture& t) { t.mouse(SDL_MOUSEBUTTONDOWN, 30, 30); t.mouse(SDL_MOUSEBUTTONUP, 30, 30); }, 0},
      // Twice the size: the stage is scaled up two times.
      {"mouse in a doubled window", 1600, 960, [](WindowFixture& t) { t.mouse(SDL_MOUSEBUTTONDOWN, 60, 60); t.mouse(SDL_MOUSEBUTTONUP, 60, 60); }, 1},
      {"finger on it", 800, 480, [](WindowFixture& t) { t.finger(SDL_FINGERDOWN, 7, 0.05f, 0.08f); t.finger(SDL_FINGERUP, 7, 0.05f, 0.08f); }, 1},
      {"a second finger is not the pointer", 800, 480,
       [](WindowFixture& t) {
         t.finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
         t.finger(SDL_FINGERDOWN, 8, 0.05f, 0.08f);
         t.finger(SDL_FINGERUP, 8, 0.05f, 0.08f);
         t.finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
       }, 0},
  };
  for (const auto& c : cases) {
    resize(c.windowW, c.windowH);
    clicks = 0;
    c.input(*this);
    EXPECT_TRUE(window.handleEvents(f.stage, 0)) << c.what;
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(WindowFixture, ThePointerLeavingAndEnteringTheWindowReachTheDisplay) {
  std::vector<EventType> got;
  for (EventType t : {EventType::PointerLeave, EventType::PointerEnter})
    f.stage.display().addListener(t, "display", [&got, t](Event&) { got.push_back(t); });
  for (Uint8 what : {SDL_WINDOWEVENT_LEAVE, SDL_WINDOWEVENT_ENTER}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window.sdlWindow());
    e.window.event = what;
    push(e);
  }
  EXPECT_TRUE(window.handleEvents(f.stage, 0));
  EXPECT_EQ(got, (std::vector<EventType>{EventType::PointerLeave, EventType::PointerEnter}));
}

TEST_F(WindowFixture, BackAndMenuReachTheApplicationAndOtherKeysDoNot) {
  key(SDLK_ESCAPE);
  key(SDLK_AC_BACK);
  key(SDLK_MENU);
  key(SDLK_APPLICATION);
  key(SDLK_a);
  EXPECT_TRUE(window.handleEvents(f.stage, 0));
  EXPECT_EQ(keys, (std::vector<Key>{Key::Back, Key::Back, Key::Menu, Key::Menu}));

  // Back that no handler keeps goes to the system, which ends the app.
  suppress = false;
  key(SDLK_ESCAPE);
  EXPECT_FALSE(window.handleEvents(f.stage, 0));
}

// F11 is the desktop's key: the window goes full screen and back, the app hears nothing, and
// the stage keeps its shape between bars on a screen of another shape.
TEST_F(WindowFixture, F11TurnsFullScreenOnAndOffAndTheStageKeepsItsShape) {
  f.stage.stop();
  auto full = [this] { return (SDL_GetWindowFlags(window.sdlWindow()) & SDL_WINDOW_FULLSCREEN) != 0; };
  ASSERT_FALSE(full());
  key(SDLK_F11);
  EXPECT_TRUE(window.handleEvents(f.stage, 0));
  EXPECT_TRUE(full());
  SDL_Rect screen{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0) << SDL_GetError();
  SDL_PumpEvents();
  window.handleEvents(f.stage, 0);
  ASSERT_TRUE(window.present(f.stage.root()));
  SDL_Surface* s = SDL_GetWindowSurface(window.sdlWindow());
  ASSERT_TRUE(s) << SDL_GetError();
  EXPECT_EQ(s->w, screen.w);
  EXPECT_EQ(s->h, screen.h);
  // The stage's middle row and, where the screen is of another shape, a bar at its edge.
  auto pixel = [s](int x, int y) {
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b);
    return (Uint32{r} << 16) | (Uint32{g} << 8) | b;
  };
  EXPECT_EQ(pixel(s->w / 2, s->h / 2), render::kStageColor);
  if (s->w * render::kStageHeight < s->h * render::kStageWidth) {
    EXPECT_EQ(pixel(s->w / 2, 0), 0u);
  }
  if (s->w * render::kStageHeight > s->h * render::kStageWidth) {
    EXPECT_EQ(pixel(0, s->h / 2), 0u);
  }

  key(SDLK_F11);
  EXPECT_TRUE(window.handleEvents(f.stage, 0));
  EXPECT_FALSE(full());
  EXPECT_TRUE(keys.empty());
}

TEST_F(WindowFixture, ClosingTheWindowEndsTheApp) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  push(e);
  EXPECT_FALSE(window.handleEvents(f.stage, 0));
}

TEST_F(WindowFixture, PresentsOnlyWhenTheStageChanged) {
  f.stage.stop();  // A/1 would play on into A/2
  EXPECT_TRUE(window.present(f.stage.root()));
  EXPECT_FALSE(window.present(f.stage.root()));
  f.tick();
  EXPECT_FALSE(window.present(f.stage.root()));
  f.stage.control("btn").setX(20);
  EXPECT_TRUE(window.present(f.stage.root()));
}

TEST_F(WindowFixture, TheStageFillsTheWindowAtItsAspectBetweenBlackBars) {
  f.stage.stop();
  struct Case {
    const char* what;
    int windowW, windowH;
    int barX, barY;      // a pixel of a bar, or -1 for none
    int stageX, stageY;  // a pixel of the stage's paper
  } cases[] = {
      {"the stage's own size", 800, 480, -1, -1, 400, 240},
      {"wider: bars left and right", 1600, 480, 200, 240, 800, 240},
      {"taller: bars above and below", 800, 960, 400, 100, 400, 480},
      {"larger at the same aspect", 1600, 960, -1, -1, 1590, 950},
  };
  auto pixel = [](SDL_Surface* s, int x, int y) {
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b);
    return (Uint32{r} << 16) | (Uint32{g} << 8) | b;
  };
  for (const auto& c : cases) {
    resize(c.windowW, c.windowH);
    ASSERT_TRUE(window.present(f.stage.root())) << c.what;
    SDL_Surface* s = SDL_GetWindowSurface(window.sdlWindow());
    ASSERT_TRUE(s) << SDL_GetError();
    ASSERT_EQ(s->format->BytesPerPixel, 4) << c.what;
    EXPECT_EQ(s->w, c.windowW) << c.what;
    if (c.barX >= 0) {
      EXPECT_EQ(pixel(s, c.barX, c.barY), 0u) << c.what;
    }
    EXPECT_EQ(pixel(s, c.stageX, c.stageY), render::kStageColor) << c.what;
  }
}

// The window is only a copy of Cairo's picture: opening one and showing a frame must not map
// the GL stack, which SDL otherwise loads for the copy (tens of megabytes, a slower start).
TEST(WindowLibraries, ShowingAFrameMapsNoGlLibrary) {
  std::vector<std::string> drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string d = SDL_GetVideoDriver(i);
    if (d == "offscreen" || (d == "x11" && getenv("DISPLAY"))) drivers.push_back(d);
  }
  if (drivers.empty()) GTEST_SKIP() << "SDL has no offscreen driver here";
  const std::string before = getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "";
  for (const auto& d : drivers) {
    setenv("SDL_VIDEODRIVER", d.c_str(), 1);
    test::StageFixture f;
    f.stage.start();
    Window window{frontend::WindowOptions{}};
    EXPECT_TRUE(window.present(f.stage.root())) << d;
    // Read while the window is open: SDL unloads what it loaded when its video ends.
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
      const auto slash = line.rfind('/');
      const std::string file = slash == std::string::npos ? "" : line.substr(slash + 1);
      for (const char* lib : {"libGL", "libEGL", "libLLVM"})
        EXPECT_NE(file.rfind(lib, 0), 0u) << d << " mapped " << line;
    }
  }
  setenv("SDL_VIDEODRIVER", before.c_str(), 1);
}

// The window's start empties a variable for SDL and puts it back for whatever comes later (a
// browser the app opens must get the user's own).
TEST(EnvironmentOverride, PutsBackWhatWasThere) {
  const char* name = "LAWHA_TEST_OVERRIDE";
  for (const char* before : {static_cast<const char*>(nullptr), "", "~/.XCompose"}) {
    if (before)
      setenv(name, before, 1);
    else
      unsetenv(name);
    {
      frontend::EnvironmentOverride o(name, "/dev/null");
      ASSERT_NE(getenv(name), nullptr);
      EXPECT_STREQ(getenv(name), "/dev/null");
    }
    if (before) {
      ASSERT_NE(getenv(name), nullptr);
      EXPECT_STREQ(getenv(name), before);
    } else {
      EXPECT_EQ(getenv(name), nullptr);
    }
  }
  unsetenv(name);
}

TEST(Browser, OnlyWebAddressesOpen) {
  struct {
    const char* url;
    bool web;
  } rows[] = {{"http://example.org/", true},   {"HTTPS://example.org/a?b", true}, {"https://", false},
              {"file:///etc/passwd", false},   {"javascript:alert(1)", false},   {"", false},
              {" http://example.org", false}, {"ftp://example.org", false}};
  for (const auto& r : rows) EXPECT_EQ(frontend::isWebUrl(r.url), r.web) << r.url;
}

// A WAV file of the given length in a fresh asset folder.
std::string assetsWith(const std::string& cls, double seconds) {
  auto dir = std::filesystem::temp_directory_path() / ("lawha_assets_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const int rate = 22050, frames = static_cast<int>(seconds * rate);
  std::ofstream out(dir / (cls + ".wav"), std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + frames * 2);
  out << "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out << "data";
  u32(frames * 2);
  for (int i = 0; i < frames; ++i) u16(0);
  return dir.string();
}


// The mixer on SDL's dummy audio driver, with the catalogue's "beep" (1 s) and "long" (3 s).
struct SoundFixture : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(sound.open()) << SDL_GetError(); }
  SoundHandle play(const std::string& cls) {
    auto h = sound.play(cls);
    h->addListener(EventType::SoundComplete, "end", [this, cls](Event&) { ended.push_back(cls); });
    return h;
  }
  // Delivers ends for up to SECONDS of wall time, or until one arrived.
  void deliver(double seconds, bool untilOne = true) {
    for (auto until = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000); SDL_GetTicks64() < until;) {
      sound.update();
      loop.runPending();
      if (untilOne && !ended.empty()) return;
      SDL_Delay(5);
    }
  }
  content::Content content = test::fixtureContent();
  EventLoop loop;
  frontend::MixerSound sound{loop, content, {}};
  std::vector<std::string> ended;
};

TEST_F(SoundFixture, AFinishedSoundReportsItsEndOnce) {
  auto h = play("beep");
  EXPECT_TRUE(h->playing());
  EXPECT_EQ(sound.playingCount(), 1);
  deliver(5);
  EXPECT_EQ(ended, std::vector<std::string>{"beep"});
  EXPECT_FALSE(h->playing());
  EXPECT_EQ(sound.playingCount(), 0);
  deliver(0.2, false);
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(SoundFixture, AHaltedSoundNeverReportsItsEnd) {
  struct Case {
    const char* what;
    std::function<void(SoundFixture&)> between;
  } cases[] = {
      {"halted while playing", [](SoundFixture&) {}},
      // Its end has come from the audio thread but is not delivered yet.
      {"halted after its end was reported", [](SoundFixture&) { SDL_Delay(1300); }},
      // Its end waits in the event loop.
      {"halted after its end was queued", [](SoundFixture& t) { SDL_Delay(1300); t.sound.update(); }},
  };
  for (const auto& c : cases) {
    ended.clear();
    auto h = play("beep");
    c.between(*this);
    sound.stopAll();
    EXPECT_FALSE(h->playing()) << c.what;
    EXPECT_EQ(sound.playingCount(), 0) << c.what;
    deliver(0.3, false);
    EXPECT_TRUE(ended.empty()) << c.what;
  }
  // A sound played after the halt still ends.
  play("beep");
  deliver(5);
  EXPECT_EQ(ended, std::vector<std::string>{"beep"});
}

TEST(Sound, AFileInTheAssetFolderPlaysInsteadOfTheTone) {
  auto content = test::fixtureContent();  // "long" lasts 3 s in the catalogue
  EventLoop loop;
  const std::string assets = assetsWith("long", 0.2);
  frontend::MixerSound sound(loop, content, SoundPlaces{.assets = assets});
  ASSERT_TRUE(sound.open()) << SDL_GetError();
  EXPECT_NEAR(sound.seconds("long"), 0.2, 0.01);
  EXPECT_NEAR(sound.seconds("beep"), 1.0, 0.01) << "no file: the tone, as long as the catalogue says";
  bool ended = false;
  sound.play("long")->addListener(EventType::SoundComplete, "end", [&](Event&) { ended = true; });
  for (auto until = SDL_GetTicks64() + 2000; !ended && SDL_GetTicks64() < until; SDL_Delay(5)) {
    sound.update();
    loop.runPending();
  }
  EXPECT_TRUE(ended);
  std::filesystem::remove_all(assets);
}

TEST(Sound, AVoicePlaysAsLongAsItsFileAndBothServicesSayTheSame) {
  auto content = test::fixtureContent();
  content.sounds[1].speech = "طَوِيل";  // "long" (3 s in the catalogue) has words and a 0.2 s voice
  content.sounds[0].recording = "lion";
  const SoundPlaces places{.voices = assetsWith("long", 0.2),
                           .recordings = std::filesystem::path(LAWHA_SOURCE_DIR) / "tests/fixtures/recordings"};
  const auto broken = std::filesystem::temp_directory_path() / ("lawha_broken_" + std::to_string(::getpid()));
  std::filesystem::create_directories(broken);
  // Longer than 12 bytes: SDL_mixer leaks the file of a shorter one it cannot read.
  std::ofstream(broken / "long.ogg") << "not a sound, whatever its name says";
  EventLoop loop;
  {
    SoundPlaces withBroken = places;
    withBroken.assets = broken;
    frontend::MixerSound fallback(loop, content, withBroken);
    ASSERT_TRUE(fallback.open()) << SDL_GetError();
    EXPECT_NEAR(fallback.seconds("long"), 0.2, 0.01) << "a file that cannot be read gives way to the voice";
  }
  std::filesystem::remove_all(broken);
  frontend::MixerSound sound(loop, content, places);
  ASSERT_TRUE(sound.open()) << SDL_GetError();
  EXPECT_NEAR(sound.seconds("long"), 0.2, 0.01);
  EXPECT_NEAR(sound.seconds("beep"), 0.4, 0.01) << "the recording's length";
  Clock clock;
  test::RecordingTrace trace;
  HeadlessSound headless(loop, clock, content, trace);
  headless.usePlaces(places);
  for (const auto& s : content.sounds) EXPECT_EQ(sound.describe(s.name), headless.describe(s.name));
  EXPECT_EQ(headless.describe("long"), "sound long source=voice text=طَوِيل");
  std::filesystem::remove_all(places.voices);
}

// An Ogg Opus file of SECONDS of silence, made as an encoder makes one.
std::string opusFile(double seconds) {
  int err = 0;
  OpusEncoder* enc = opus_encoder_create(48000, 1, OPUS_APPLICATION_AUDIO, &err);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  std::string out;
  auto pages = [&](bool all) {
    ogg_page pg;
    while (all ? ogg_stream_flush(&os, &pg) : ogg_stream_pageout(&os, &pg)) {
      out.append(reinterpret_cast<const char*>(pg.header), static_cast<std::size_t>(pg.header_len));
      out.append(reinterpret_cast<const char*>(pg.body), static_cast<std::size_t>(pg.body_len));
    }
  };
  auto packet = [&](const unsigned char* data, long bytes, ogg_int64_t n, ogg_int64_t granule, bool last) {
    ogg_packet op{};
    op.packet = const_cast<unsigned char*>(data);
    op.bytes = bytes;
    op.b_o_s = n == 0;
    op.e_o_s = last;
    op.granulepos = granule;
    op.packetno = n;
    ogg_stream_packetin(&os, &op);
  };
  // Version 1, one channel, a pre-skip of 312, 48 kHz, no gain, mapping family 0.
  const unsigned char head[19] = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 1, 0x38, 0x01, 0x80, 0xBB, 0, 0, 0, 0, 0};
  packet(head, sizeof head, 0, 0, false);
  pages(true);
  const unsigned char tags[] = {'O', 'p', 'u', 's', 'T', 'a', 'g', 's', 4, 0, 0, 0, 't', 'e', 's', 't', 0, 0, 0, 0};
  packet(tags, sizeof tags, 1, 0, false);
  pages(true);
  const long frames = static_cast<long>(seconds * 50);
  std::vector<opus_int16> pcm(960, 0);
  unsigned char buf[1500];
  for (long i = 0; i < frames; ++i) {
    const opus_int32 n = opus_encode(enc, pcm.data(), 960, buf, sizeof buf);
    packet(buf, n, 2 + i, 312 + (i + 1) * 960, i + 1 == frames);
    pages(false);
  }
  pages(true);
  ogg_stream_clear(&os);
  opus_encoder_destroy(enc);
  return out;
}

// A WAV of SECONDS: 8 kHz mono, 8-bit PCM or IMA ADPCM (blocks of 256 bytes, 505 samples).
std::string wavFile(double seconds, bool adpcm) {
  const std::uint32_t rate = 8000, frames = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t data = adpcm ? (frames + 504) / 505 * 256 : frames;
  std::string out;
  auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
  out += "RIFF";
  u32(0);
  out += "WAVEfmt ";
  if (adpcm) {
    u32(20), u16(0x11), u16(1), u32(rate), u32(rate * 256 / 505), u16(256), u16(4), u16(2), u16(505);
  } else {
    u32(16), u16(1), u16(1), u32(rate), u32(rate), u16(1), u16(8);
  }
  out += "data";
  u32(data);
  out += std::string(data, adpcm ? '\0' : '\x80');
  return out;
}

struct Lines : DebugOutput {
  void write(std::string_view t) override { lines.emplace_back(t); }
  std::vector<std::string> lines;
};

// Sound files that hold more than their size says, or are not what their name says: none
// is decoded whole on the loop, none longer than ten minutes is kept, and each says why and
// plays its tone. Files of the forms the app takes still play as long as they are.
TEST(Sound, SoundBombsAreRefusedOffTheLoopAndPlayTheirTone) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
    double seconds;     // as it plays
    const char* error;  // of the debug line, when it is refused
  };
  const std::string eleven = opusFile(660);
  const Case cases[] = {
      {"eleven minutes of Opus named .wav", "beep.wav", eleven, 1.0, "longer than 10 minutes"},
      {"eleven minutes of Opus", "beep.ogg", eleven, 1.0, "longer than 10 minutes"},
      {"an eleven-minute WAV", "beep.wav", wavFile(660, false), 1.0, "longer than 10 minutes"},
      {"an eleven-minute ADPCM WAV", "beep.wav", wavFile(660, true), 1.0, "longer than 10 minutes"},
      {"a MIDI file named .ogg", "beep.ogg", std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14), 1.0, "neither a WAV nor an Ogg"},
      {"two seconds of Opus", "beep.ogg", opusFile(2), 2.0, nullptr},
      {"two seconds of ADPCM", "beep.wav", wavFile(2, true), 2.02, nullptr},
  };
  auto content = test::fixtureContent();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = fs::temp_directory_path() / ("lawha_bombs_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / c.file, std::ios::binary) << c.bytes;
    EventLoop loop;
    Lines debug;
    frontend::MixerSound sound(loop, content, SoundPlaces{.assets = dir});
    sound.debug = &debug;
    ASSERT_TRUE(sound.open()) << SDL_GetError();
    timespec t0{}, t1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
    auto h = sound.play("beep");
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
    const double ms = (t1.tv_sec - t0.tv_sec) * 1e3 + (t1.tv_nsec - t0.tv_nsec) / 1e6;
    EXPECT_LT(ms, 50) << "the loop's own time to start it";
    EXPECT_TRUE(h->playing());
    EXPECT_NEAR(sound.seconds("beep"), c.seconds, 0.05);
    if (c.error) {
      ASSERT_EQ(debug.lines.size(), 1u);
      EXPECT_NE(debug.lines[0].find(c.error), std::string::npos) << debug.lines[0];
      EXPECT_NE(debug.lines[0].find("its tone plays"), std::string::npos) << debug.lines[0];
    } else {
      EXPECT_TRUE(debug.lines.empty()) << debug.lines[0];
    }
    sound.update();
    EXPECT_TRUE(h->playing()) << "it started once its file was decoded";
    sound.stopAll();
    fs::remove_all(dir);
  }
}

// Asset folders and files the file system refuses: the sound is its tone, and the app goes on.
TEST(Sound, AnAssetTheFileSystemRefusesIsItsTone) {
  namespace fs = std::filesystem;
  const fs::path base = assetsWith("long", 0.2);
  struct Case {
    const char* what;
    std::function<std::string()> folder;  // the --assets folder, planted
  } cases[] = {
      {"the sound a loop of links",
       [&] {
         fs::create_symlink(base / "beep.wav", base / "beep.wav");
         return base.string();
       }},
      {"the sound a dangling link",
       [&] {
         fs::create_symlink(base / "nowhere.wav", base / "beep.ogg");
         return base.string();
       }},
      {"the folder a loop of links",
       [&] {
         fs::create_symlink(base / "loop", base / "loop");
         return (base / "loop").string();
       }},
      {"the folder a path over 4,096 characters", [&] { return (base / std::string(5000, 'x')).string(); }},
  };
  auto content = test::fixtureContent();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EventLoop loop;
    frontend::MixerSound sound(loop, content, SoundPlaces{.assets = c.folder()});
    ASSERT_TRUE(sound.open()) << SDL_GetError();
    EXPECT_NEAR(sound.seconds("beep"), 1.0, 0.01);
    EXPECT_TRUE(sound.play("beep")->playing());
    std::error_code ec;
    fs::remove(base / "beep.wav", ec);
    fs::remove(base / "beep.ogg", ec);
    fs::remove(base / "loop", ec);
  }
  fs::remove_all(base);
}

}  // namespace
}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#include <cairo.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <sstream>

#include "../platform/fixture.h"
#include "driver/driver.h"
#include "modules.h"
#include "render/pixels.h"
#include "render/renderer.h"
#include "render/text.h"

namespace lawha {
namespace {

using render::Blend;
using render::pixelAt;

// The channels are signed ints so that differences between two colours can go below zero.
struct Argb {
  int a, r, g, b;
  bool operator==(const Argb&) const = default;
};

Argb argb(std::uint32_t v) {
  // Splits from the top byte down: 0xFFE04040 becomes 255, 224, 64, 64.
  return {int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
}

// Lets a failed comparison print the channels in readable form.
std::ostream& operator<<(std::ostream& os, const Argb& p) {
  return os << "argb(" << p.a << "," << p.r << "," << p.g << "," << p.b << ")";
}

// Channels within one step of rounding.
::testing::AssertionResult near(const Argb& got, const Argb& want) {
  // Half of 255 is 127.5, which may be stored as 127 or 128; a wanted 128 accepts 127 to 129.
  auto close = [](int x, int y) { return std::abs(x - y) <= 1; };
  if (close(got.a, want.a) && close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b))
    return ::testing::AssertionSuccess();
  std::ostringstream os;
  os << got << " is not " << want;
  return ::testing::AssertionFailure() << os.str();
}

// Adds full alpha to the stage colour, because the frame's pixels are compared with all four
// channels.
const Argb kPaper = argb(0xFF000000u | render::kStageColor);

// A size of 0 by 0 with no pixels stands for a file that could not be read.
struct Png {
  int width = 0, height = 0;
  Pixels px;
};

Png readPng(const std::string& path) {
  Png out;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(s);
    out.width = out.px.width = cairo_image_surface_get_width(s);
    out.height = out.px.height = cairo_image_surface_get_height(s);
    // The distance between rows in bytes, which may be more than four times the width, so a row is
    // found through it and not through the width.
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        out.px.argb.push_back(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x]);
  }
  // Needed after a failed read too: cairo then returns an error surface, not null, and destroying
  // that is allowed.
  cairo_surface_destroy(s);
  return out;
}

std::string tempPath(const std::string& name) {
  // The process number keeps test programs that run at the same time from overwriting each other's
  // files. The same name gives the same path within one process.
  return (std::filesystem::temp_directory_path() / ("lawha_" + std::to_string(::getpid()) + "_" + name)).string();
}

// The right and bottom edges are left out: 0, 110 to 800, 180 looks at 70 rows of 800 pixels. A
// difference of a single step in one channel already counts, and an empty rectangle gives 0. The
// rectangle is not clipped, so callers keep it inside the picture.
int inkPixels(const Pixels& px, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!(argb(pixelAt(px, x, y)) == kPaper)) ++n;
  return n;
}

// A headless screenshot after the script; every placed control of the screen shows ink inside
// its placement, and a strip of the screen that holds no control is bare paper.
Png screenshotAfter(const std::string& script, const std::string& name) {
  const std::string path = tempPath(name);
  // A settings directory of its own keeps stored settings from other runs out of the picture.
  auto settings = std::filesystem::path(tempPath(name + ".settings"));
  std::istringstream in(script);
  std::ostringstream out, err;
  // The script name "-" makes the driver read its commands from the stream passed as input.
  int status = driverMain({"--headless", "--offline", "--ads", "off", "--settings-dir", settings.string(), "--script",
                           "-", "--screenshot", path},
                          in, out, err);
  // An ASSERT cannot be used in a function that returns a value. A failure is recorded here, and
  // the files are still removed below.
  EXPECT_EQ(status, 0) << err.str();
  Png png = readPng(path);
  std::remove(path.c_str());
  std::filesystem::remove_all(settings);
  return png;
}

TEST(Screenshot, StartScreenAndMainMenuShowTheirControlsWhereTheContentPlacesThem) {
  struct Case {
    const char* script;
    const char* scene;
    int bareY0, bareY1;  // a band across the screen with no control in it
  } cases[] = {{"tick\n", "Scene 25", 110, 180}, {"tick\ntap a000\n", "Scene_MAin", 72, 88}};
  for (const auto& c : cases) {
    Png png = screenshotAfter(c.script, std::string(c.scene) == "Scene 25" ? "start.png" : "menu.png");
    // The size is asserted first, because a picture that could not be read has no pixels to look
    // at.
    ASSERT_EQ(png.width, 800);
    ASSERT_EQ(png.height, 480);
    int placed = 0;
    for (const auto& p : content::embedded().placements) {
      // Leaves out other scenes, placements that do not start at 1, hidden ones and those without
      // an area, since none of these must show ink.
      if (p.scene != c.scene || p.first != 1 || !p.visible || p.width <= 0 || p.height <= 0) continue;
      EXPECT_GT(inkPixels(png.px, int(p.x), int(p.y), int(p.x + p.width), int(p.y + p.height)), 0)
          << c.scene << ": " << p.name << " is not drawn where it is placed";
      ++placed;
    }
    // Guards against a loop that skipped all placements, for instance after a scene was renamed,
    // and so checked nothing.
    EXPECT_GT(placed, 3) << c.scene;
    EXPECT_EQ(inkPixels(png.px, 0, c.bareY0, 800, c.bareY1), 0) << c.scene;
  }
}

// The longest verse shown is wrapped and shrunk to its page: dark text in a line above the
// page's middle and one below it, and none in the page's margins.
TEST(Screenshot, AVerseIsWrappedAndSizedToItsPage) {
  std::string script = "tick\ntap a000\ntap QuranButton\ntap \u0632\u0631\u0627\u0644\u0641\u0627\u062a\u062d\u0629_1182\n";
  for (int k = 0; k < 6; ++k) script += "sound end\n";  // on to the seventh verse
  Png png = screenshotAfter(script, "verse.png");
  auto dark = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Argb p = argb(pixelAt(png.px, x, y));
        if (p.r + p.g + p.b < 200) ++n;
      }
    return n;
  };
  // The verse picture stands at (220, 100), 360 x 240; its text keeps 6% of it free on each side.
  const int x0 = 220, y0 = 100, w = 360, h = 240;
  EXPECT_GT(dark(x0 + 22, y0 + 14, x0 + w - 22, y0 + h / 2 - 4), 500) << "no line above the page's middle";
  EXPECT_GT(dark(x0 + 22, y0 + h / 2 + 4, x0 + w - 22, y0 + h - 14), 500) << "no line below it";
  EXPECT_EQ(dark(x0 + 4, y0 + 4, x0 + w - 4, y0 + 13) + dark(x0 + 4, y0 + h - 13, x0 + w - 4, y0 + h - 4), 0)
      << "text runs into the top or bottom margin";
  EXPECT_EQ(dark(x0 + 4, y0 + 14, x0 + 20, y0 + h - 14) + dark(x0 + w - 20, y0 + 14, x0 + w - 4, y0 + h - 14), 0)
      << "text runs into a side margin";
}

TEST(Screenshot, AnUnwritableFileExitsWith2) {
  std::istringstream script("");
  std::ostringstream out, err;
  // The directory does not exist, so creating the file fails whatever rights the user has.
  EXPECT_EQ(driverMain({"--headless", "--script", "-", "--screenshot", "/nonexistent/dir/x.png"}, script, out, err), 2);
  EXPECT_NE(err.str().find("cannot write screenshot"), std::string::npos) << err.str();
}

// A screen with one control of each kind of art, for where the start screen has too little.
content::Content artContent() {
  using namespace content;
  Content c;
  c.scenes = {{"S", 1}};
  c.classes = {
      {.name = "Button", .kind = Kind::Button, .width = 120, .height = 60},
      {.name = "Panel", .states = 3, .width = 100, .height = 100},
      {.name = "Apple", .width = 80, .height = 80, .art = {.kind = ArtKind::Picture, .color = 0xE04040}},
      {.name = "Digit", .states = 3, .width = 100, .height = 100,
       .art = {.kind = ArtKind::Glyph, .stateText = {{1, "1"}, {2, "2"}, {3, "3"}}, .color = 0x3060C0}},
      {.name = "TextField", .kind = Kind::Text, .width = 200, .height = 40},
  };
  c.placements = {
      {.id = "b", .name = "play", .cls = "Button", .scene = "S", .x = 100, .y = 100, .caption = "Play"},
      {.id = "p", .name = "panel", .cls = "Panel", .scene = "S", .x = 300, .y = 100, .state = 2},
      {.id = "a", .name = "apple", .cls = "Apple", .scene = "S", .x = 500, .y = 100},
      {.id = "d", .name = "digit", .cls = "Digit", .scene = "S", .x = 600, .y = 300},
      {.id = "t", .name = "words", .cls = "TextField", .scene = "S", .x = 100, .y = 300},
      {.id = "h", .name = "hidden", .cls = "Apple", .scene = "S", .x = 300, .y = 300, .visible = false},
  };
  return c;
}

TextField& field(test::StageFixture& f, const std::string& name) {
  // Neither the lookup nor the type is checked: the name must be that of a text field on the
  // stage, or the behaviour is undefined.
  return static_cast<TextField&>(*f.stage.find(name));
}

TEST(Render, EachControlIsDrawnInsideItsPlaceAndHiddenOnesNotAtAll) {
  test::StageFixture f(artContent());
  f.stage.start();
  // The field has no text in the content, so without this its box would hold no ink.
  f.stage.control("words").setText("Hello");
  render::Renderer r;
  ASSERT_TRUE(r.render(f.stage.root()));
  const Pixels& px = r.frame();

  struct Box {
    const char* what;
    int x, y, w, h;
  } shown[] = {{"button", 100, 100, 120, 60}, {"panel", 300, 100, 100, 100}, {"picture", 500, 100, 80, 80},
               {"glyph", 600, 300, 100, 100}, {"text", 100, 300, 200, 40}};
  for (const auto& b : shown) {
    // Asks for more than a fiftieth of the area: 144 pixels for the button of 120 by 60, 128 for
    // the picture.
    EXPECT_GT(inkPixels(px, b.x, b.y, b.x + b.w, b.y + b.h), b.w * b.h / 50) << b.what;
    // A margin of two pixels around the box stays paper.
    EXPECT_EQ(inkPixels(px, b.x - 4, b.y - 4, b.x + b.w + 4, b.y - 2) +
                  inkPixels(px, b.x - 4, b.y + b.h + 2, b.x + b.w + 4, b.y + b.h + 4),
              0)
        << b.what;
  }
  EXPECT_EQ(inkPixels(px, 300, 300, 380, 380), 0) << "hidden";
  // The picture is filled with its class colour.
  EXPECT_EQ(argb(pixelAt(px, 540, 110)), (Argb{255, 0xE0, 0x40, 0x40}));
}

TEST(Render, AWindowSizedFrameIsTheStageScaledUp) {
  test::StageFixture f(artContent());
  f.stage.start();
  render::Renderer small, big;
  small.render(f.stage.root());
  // Twice the stage in both directions, so the point 540, 110 of the small frame is found at 1080,
  // 220.
  big.render(f.stage.root(), 1600, 960);
  ASSERT_EQ(big.frame().width, 1600);
  EXPECT_EQ(argb(pixelAt(big.frame(), 1080, 220)), argb(pixelAt(small.frame(), 540, 110)));
  // In stage units this is 600 to 750 by 100 to 200: right of the apple, which ends at 580, and
  // above the digit, which starts at y 300.
  EXPECT_EQ(inkPixels(big.frame(), 1200, 200, 1500, 400), 0);  // between the picture and the right edge
}

TEST(Render, DrawsAgainOnlyWhenWhatItShowsChanged) {
  test::StageFixture f(artContent());
  f.stage.start();
  auto bm = std::make_shared<Bitmap>(render::createBitmap(4, 4, 0xFF0000, 1));
  auto shape = std::make_shared<Shape>();
  // Both are added before the first drawing, so that only later changes to them count as changes.
  f.stage.addToRoot(bm);
  f.stage.addToRoot(shape);
  render::Renderer r;
  ASSERT_TRUE(r.render(f.stage.root()));
  EXPECT_FALSE(r.render(f.stage.root())) << "unchanged";
  f.tick();  // the stage ticks, nothing plays
  EXPECT_FALSE(r.render(f.stage.root())) << "idle tick";

  struct Change {
    const char* what;
    // The cases run in order on one stage and build on each other. Setting the text to x comes
    // before the formatted x, so that only the runs differ there; the bitmap is changed once it
    // serves as mask; and the button is removed last, since the first case still moves it.
    std::function<void()> make;
  } changes[] = {
      {"position", [&] { f.stage.control("play").setX(101); }},
      {"visibility", [&] { f.stage.control("apple").setVisible(false); }},
      {"alpha", [&] { f.stage.control("panel").setAlpha(0.5); }},
      {"rotation", [&] { f.stage.control("digit").with([](DisplayObject& o) { o.rotation = 10; }); }},
      {"tint", [&] { f.stage.control("panel").setTint(0x00FF00, 0.3); }},
      {"state", [&] { f.stage.control("digit").gotoAndStop(3); }},
      {"text", [&] { f.stage.control("words").setText("x"); }},
      {"formatted runs of the same text", [&] { f.stage.control("words").as<TextField>()->setHtml("<b>x</b>"); }},
      {"mask", [&] { f.stage.control("panel").lock()->mask = bm; }},
      {"bitmap pixels", [&] { render::fill(*bm->pixels, 0x00FF00); }},
      {"stroke", [&] { shape->lineTo(5, 5); }},
      {"removal", [&] { f.stage.control("play").removeFromParent(); }},
  };
  for (const auto& c : changes) {
    c.make();
    // Each change must cause one drawing and no more: the second call finds the frame up to date.
    EXPECT_TRUE(r.render(f.stage.root())) << c.what;
    EXPECT_FALSE(r.render(f.stage.root())) << c.what;
  }
  // Both values were set by the cases above, so the calls leave the shown state as it is.
  f.stage.control("apple").setVisible(false);
  f.stage.control("digit").gotoAndStop(3);
  EXPECT_FALSE(r.render(f.stage.root())) << "what it shows already, set again";
  // A new frame size is a reason to draw even when the stage has not changed.
  EXPECT_TRUE(r.render(f.stage.root(), 400, 240)) << "size";
}

TEST(Render, EachStageDrawsAgainForItsOwnChangesAlone) {
  test::StageFixture a(artContent()), b(artContent());
  a.stage.start();
  b.stage.start();
  auto mask = std::make_shared<Bitmap>(render::createBitmap(10, 10, 0xFFFFFF, 1));
  a.stage.control("panel").lock()->mask = mask;  // a mask is drawn in what it masks, not on the display
  render::Renderer ra, rb;
  ASSERT_TRUE(ra.render(a.stage.root()));
  ASSERT_TRUE(rb.render(b.stage.root()));
  struct Change {
    const char* what;
    std::function<void()> make;
  } changes[] = {
      {"position", [&] { a.stage.control("play").setX(101); }},
      {"state", [&] { a.stage.control("digit").gotoAndStop(3); }},
      {"pixels of a mask", [&] { render::fill(*mask->pixels, 0x000000, 0); }},
  };
  for (const auto& c : changes) {
    c.make();
    EXPECT_FALSE(rb.render(b.stage.root())) << c.what << ": the other stage is as it was";
    EXPECT_TRUE(ra.render(a.stage.root())) << c.what;
  }
  EXPECT_TRUE(ra.render(b.stage.root())) << "a renderer given another stage draws it";
}

// The pixels of the text field "words" (200 x 40 at 100, 300) showing HTML.
struct FieldInk {
  int pixels = 0;                // not paper
  int darkness = 0;              // how much darker than paper, summed
  // Start values from which the first inked pixel sets both ends. With no ink, right minus left is
  // -800, so an empty field cannot pass as the wider one.
  int left = 800, right = 0;     // the ink's extent
  int colored = 0;               // pixels of the colour asked for (within a few steps)
};

// Each call builds a new stage, so nothing of one text carries over to the next. The colour
// matters only to callers that read "colored".
FieldInk drawField(const std::string& html, std::uint32_t color = 0) {
  test::StageFixture f(artContent());
  f.stage.start();
  field(f, "words").setHtml(html);
  render::Renderer r;
  r.render(f.stage.root());
  FieldInk ink;
  // The colour comes without alpha, so its alpha is 0 here and is left out of the comparison
  // below.
  const Argb want = argb(color);
  for (int y = 300; y < 340; ++y)
    for (int x = 100; x < 300; ++x) {
      Argb p = argb(pixelAt(r.frame(), x, y));
      if (p == kPaper) continue;
      ++ink.pixels;
      // A pixel ten steps darker than paper in each channel adds 30, so this grows with both the
      // area and the strength of the ink.
      ink.darkness += (kPaper.r - p.r) + (kPaper.g - p.g) + (kPaper.b - p.b);
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      // Pixels at the edge of a letter are mixed with paper and mostly fall outside the eight
      // steps. For 0x00A000 the green must lie between 152 and 168.
      if (std::abs(p.r - want.r) <= 8 && std::abs(p.g - want.g) <= 8 && std::abs(p.b - want.b) <= 8) ++ink.colored;
    }
  return ink;
}

TEST(Text, FormattedRunsAreDrawn) {
  // A coloured run shows its colour; the field's own ink does not.
  FieldInk green = drawField("<font color=\"#00A000\">green words</font>", 0x00A000);
  EXPECT_GT(green.colored, 20);
  EXPECT_EQ(drawField("green words", 0x00A000).colored, 0);
  // A bold run is wider and darker than the same text plain.
  FieldInk plain = drawField("mmmm"), bold = drawField("<b>mmmm</b>");
  EXPECT_GT(bold.right - bold.left, plain.right - plain.left);
  // More than a tenth darker: if the plain text sums to 1000, the bold one must exceed 1100.
  EXPECT_GT(bold.darkness, plain.darkness * 11 / 10);
  // Runs together: the bold, the coloured and the plain all show.
  FieldInk mixed = drawField("a <b>bold</b> and <font color=\"#C00000\">red</font>", 0xC00000);
  EXPECT_GT(mixed.colored, 10);
  // Italic, underline, a size of its own and a line break change what is drawn.
  const int base = drawField("words words").darkness;
  // Compares only the summed darkness; how the shape changes is not looked at.
  for (const char* html : {"<i>words</i> words", "<u>words</u> words", "<font size=\"30\">words</font> words",
                           "words<br>words"})
    EXPECT_NE(drawField(html).darkness, base) << html;
}

// Promotion texts made to be costly to lay out, each within the download's 256 KB: each keeps
// few runs and sizes, is laid out in a few tries at most, and once only.
TEST(Text, ACostlyPromotionTextIsLaidOutFewTimesOnce) {
  auto repeat = [](const std::string& piece, std::size_t bytes) {
    std::string s;
    while (s.size() + piece.size() <= bytes) s += piece;
    return s;
  };
  std::string sizes;
  for (int i = 0; sizes.size() < 223000; ++i) sizes += "<font size=\"" + std::to_string(1 + i % 500) + "\">x </font>";
  struct Case {
    const char* what;
    std::string html;
  } cases[] = {
      {"9,000 runs of sizes 1 to 500", sizes},
      {"one run at the largest size", "<font size=\"500\">" + repeat("mmmm ", 250000) + "</font>"},
      {"runs of every form in turn", repeat("<b>a</b><i>b</i><u>c</u><font color=\"#102030\">d</font>", 250000)},
      {"line breaks", repeat("x<br>", 250000)},
  };
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 480, 40);
  cairo_t* cr = cairo_create(s);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_LE(c.html.size(), 256u << 10);
    const auto runs = parseSimpleHtml(c.html);
    EXPECT_LE(runs.size(), kMaxTextRuns);
    for (const auto& r : runs) EXPECT_LE(r.size.value_or(0), kMaxTextSize);
    const render::TextBox box{10, 5, 460, 30};  // a promotion's text on the exit panel
    const auto before = render::layoutPasses();
    render::drawRuns(cr, runs, box, 18, 0);
    EXPECT_LE(render::layoutPasses() - before, 3u);
    render::drawRuns(cr, runs, box, 18, 0);
    EXPECT_LE(render::layoutPasses() - before, 3u) << "the next frame draws the kept layout";
  }
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

TEST(Text, UnchangedTextIsNotLaidOutAgainAndPangoNeverSeesInvalidUtf8) {
  test::StageFixture f(artContent());
  f.stage.start();
  field(f, "words").setHtml("<b>once</b> laid out");
  render::Renderer r;
  r.render(f.stage.root());
  // The count so far is the baseline, as layouts made by other tests in this program may be in it.
  const auto made = render::layoutsMade();
  for (int i = 0; i < 3; ++i) {
    // Without this the renderer would skip an unchanged stage, and the loop would not show that
    // drawing reuses the layouts.
    r.invalidate();
    r.render(f.stage.root());
  }
  EXPECT_EQ(render::layoutsMade(), made) << "the same texts in the same places";
  field(f, "words").setHtml("<b>twice</b> laid out");
  r.render(f.stage.root());
  // One more and not two: the bold and the plain run share a single layout.
  EXPECT_EQ(render::layoutsMade(), made + 1);

  int warnings = 0;
  // Counts messages of all levels in Pango's log domain. The lambda captures nothing because GLib
  // takes a plain C function, so the counter travels as the data pointer.
  auto handler = g_log_set_handler("Pango", static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK),
                                   [](const gchar*, GLogLevelFlags, const gchar*, gpointer n) { ++*static_cast<int*>(n); },
                                   &warnings);
  // Sets the runs directly, without going through setHtml. The bytes ff and fe occur nowhere in
  // UTF-8, and e2 80 is a three-byte character that lacks its last byte.
  field(f, "words").runs = {TextRun{.text = "bad \xff\xfe"}, TextRun{.text = "\xe2\x80 run", .bold = true}};
  r.render(f.stage.root());
  // The pair c0 8a is an overlong form of the line feed, which UTF-8 forbids.
  f.stage.control("words").setText("plain \xc0\x8a");
  r.render(f.stage.root());
  // Must happen before the test ends, as the handler holds a pointer to the local counter.
  g_log_remove_handler("Pango", handler);
  EXPECT_EQ(warnings, 0);
  // The readable part of the text must still be drawn, so dropping the whole text would fail.
  EXPECT_GT(inkPixels(r.frame(), 100, 300, 300, 340), 30);
}

TEST(Render, ATurnedObjectIsDrawnAndHitWhereItIsTurned) {
  test::StageFixture f(artContent());
  f.stage.start();
  auto apple = f.stage.find("apple");  // 80 x 80 at (500, 100)
  apple->rotation = 90;                // clockwise about its corner: it now lies left of x 500
  render::Renderer r;
  ASSERT_TRUE(r.render(f.stage.root()));
  // The turned apple covers x 420 to 500 and y 100 to 180. The region read lies well inside it and
  // has 3600 pixels, of which more than 3000 must be ink.
  EXPECT_GT(inkPixels(r.frame(), 430, 110, 490, 170), 3000) << "turned into place";
  EXPECT_EQ(inkPixels(r.frame(), 505, 105, 575, 175), 0) << "gone from where it stood";
  EXPECT_EQ(f.stage.hitTest(460, 140), apple);
  EXPECT_NE(f.stage.hitTest(540, 140), apple);
  // Turning 40, 40 clockwise by 90 degrees gives -40, 40; added to the corner at 500, 100 that is
  // 460, 140, the point hit above.
  Point middle = apple->localToRoot({40, 40});
  EXPECT_NEAR(middle.x, 460, 1e-9);
  EXPECT_NEAR(middle.y, 140, 1e-9);
}

TEST(Text, ArabicIsShapedRightToLeftInAFontThatHasIt) {
  auto arabic = render::probeText("ب");
  EXPECT_EQ(arabic.unknownGlyphs, 0);
  EXPECT_TRUE(arabic.rightToLeft);
  // The font must be installed where the test runs, or this check fails.
  EXPECT_NE(std::find(arabic.families.begin(), arabic.families.end(), "Noto Naskh Arabic"), arabic.families.end());
  // The probe does see a missing glyph: nothing draws a private-use character.
  EXPECT_GT(render::probeText("\xee\x80\x80").unknownGlyphs, 0);
  EXPECT_FALSE(render::probeText("Play").rightToLeft);

  // A field with a letter draws ink inside its box.
  test::StageFixture f(artContent());
  f.stage.start();
  f.stage.control("words").setText("ب");
  render::Renderer r;
  r.render(f.stage.root());
  EXPECT_GT(inkPixels(r.frame(), 100, 300, 300, 340), 30);
}

// Bitmaps made of plain colours, drawn onto one another.
TEST(Pixels, FillAndDrawBlendAsTheirModesSay) {
  struct Case {
    const char* what;
    std::uint32_t dstRgb;
    double dstAlpha;
    std::uint32_t srcRgb;
    double srcAlpha;
    Blend blend;
    Argb want;
  } cases[] = {
      {"opaque over", 0xFF0000, 1, 0x0000FF, 1, Blend::Normal, {255, 0, 0, 255}},
      {"half over opaque", 0xFF0000, 1, 0x0000FF, 0.5, Blend::Normal, {255, 128, 0, 128}},
      {"half over nothing", 0xFF0000, 0, 0x0000FF, 0.5, Blend::Normal, {128, 0, 0, 128}},
      {"erase with opaque", 0xFF0000, 1, 0x000000, 1, Blend::Erase, {0, 0, 0, 0}},
      {"erase with half", 0xFF0000, 1, 0x00FF00, 0.5, Blend::Erase, {128, 128, 0, 0}},
      {"erase half with quarter", 0xFF0000, 0.5, 0x000000, 0.25, Blend::Erase, {96, 96, 0, 0}},
      {"erase with nothing", 0xFF0000, 1, 0x000000, 0, Blend::Erase, {255, 255, 0, 0}},
  };
  for (const auto& c : cases) {
    auto dst = render::createBitmap(8, 8, c.dstRgb, c.dstAlpha);
    auto src = render::createBitmap(4, 4, c.srcRgb, c.srcAlpha);
    // The source covers 2 to 5 in both directions, so 3, 3 is inside it and 7, 7 outside.
    render::drawBitmap(*dst, *src, 2, 2, c.blend);
    EXPECT_TRUE(near(argb(pixelAt(*dst, 3, 3)), c.want)) << c.what;
    // Outside the source the destination is as it was.
    EXPECT_EQ(pixelAt(*dst, 7, 7), pixelAt(*render::createBitmap(1, 1, c.dstRgb, c.dstAlpha), 0, 0)) << c.what;
  }
}

TEST(Pixels, StrokesHaveRoundCapsAndEraseWhereTheyPass) {
  Shape line;
  // Width 10 around y 20 covers y 15 to 25, and the round caps reach 5 beyond the ends, from x 5
  // to 35.
  line.lineStyle(10, 0x000000, 1);
  line.moveTo(10, 20);
  line.lineTo(30, 20);
  auto cover = render::createBitmap(40, 40, 0x808080, 1);
  const auto before = cover->revision;
  render::drawObject(*cover, line, 0, 0, Blend::Erase);
  // Drawing into a bitmap must raise its revision, the sign that its pixels have changed.
  EXPECT_GT(cover->revision, before);
  EXPECT_EQ(argb(pixelAt(*cover, 20, 20)).a, 0) << "under the line";
  EXPECT_EQ(argb(pixelAt(*cover, 7, 20)).a, 0) << "in the round cap beyond its end";
  // The centre of this pixel is about 5.7 from the line's end, outside the cap's radius of 5,
  // while a square cap would cover it.
  EXPECT_EQ(argb(pixelAt(*cover, 6, 15)).a, 255) << "the cap is round, not square";
  EXPECT_EQ(argb(pixelAt(*cover, 20, 27)).a, 255) << "beside the line";

  auto ink = render::createBitmap(40, 40);
  line.strokes.edit()[0].alpha = 0.5;
  line.strokes.edit()[0].color = 0xFF0000;
  // The offset moves the line to y 25, so it covers 20 to 30. Row 17 would be inked only if the
  // offset were ignored.
  render::drawObject(*ink, line, 0, 5);
  EXPECT_TRUE(near(argb(pixelAt(*ink, 20, 25)), {128, 128, 0, 0}));
  EXPECT_EQ(pixelAt(*ink, 20, 17), 0u) << "drawn at the offset";
}

TEST(Pixels, AnAreaKeepsEveryOperationToItsPixels) {
  Shape blot;
  blot.lineStyle(20, 0x0000FF);
  blot.moveTo(5, 5);
  blot.lineTo(35, 35);
  auto blue = render::createBitmap(40, 40, 0x0000FF, 1);
  struct Case {
    const char* what;
    std::function<void(Pixels&, std::optional<render::Area>)> apply;
  } cases[] = {
      {"fill", [](Pixels& px, auto a) { render::fill(px, 0x00FF00, 1, a); }},
      {"bitmap over", [&](Pixels& px, auto a) { render::drawBitmap(px, *blue, 0, 0, Blend::Normal, a); }},
      {"bitmap erasing", [&](Pixels& px, auto a) { render::drawBitmap(px, *blue, 0, 0, Blend::Erase, a); }},
      {"stroke erasing", [&](Pixels& px, auto a) { render::drawObject(px, blot, 0, 0, Blend::Erase, a); }},
  };
  const auto before = argb(pixelAt(*render::createBitmap(1, 1, 0xFF0000, 1), 0, 0));
  for (const auto& c : cases) {
    auto px = render::createBitmap(40, 40, 0xFF0000, 1);
    c.apply(*px, render::Area{10, 10, 10, 10});
    EXPECT_NE(argb(pixelAt(*px, 15, 15)), before) << c.what << ": inside";
    for (auto [x, y] : {std::pair{9, 15}, {20, 15}, {15, 9}, {15, 20}, {30, 30}, {5, 5}})
      EXPECT_EQ(argb(pixelAt(*px, x, y)), before) << c.what << " at " << x << "," << y;

    // An area partly off the bitmap works on the part that is on it; one wholly off, or
    // empty, changes nothing.
    auto edge = render::createBitmap(40, 40, 0xFF0000, 1);
    c.apply(*edge, render::Area{-1000000, 30, 2000000, 2000000});
    EXPECT_NE(argb(pixelAt(*edge, 35, 35)), before) << c.what;
    EXPECT_EQ(argb(pixelAt(*edge, 35, 29)), before) << c.what;
    for (render::Area off : {render::Area{40, 0, 10, 10}, render::Area{-20, -20, 20, 20}, render::Area{5, 5, -3, 10}}) {
      auto px2 = render::createBitmap(40, 40, 0xFF0000, 1);
      const auto rev = px2->revision;
      c.apply(*px2, off);
      EXPECT_EQ(px2->revision, rev) << c.what;
      EXPECT_EQ(px2->argb, render::createBitmap(40, 40, 0xFF0000, 1)->argb) << c.what;
    }
  }
}

// A red square as the child of a holder, so that the square's own tint, alpha and mask apply.
struct Square {
  Square() {
    // Both members are declared further down but are initialised before this body runs, so the
    // square exists when it is added.
    holder.addChild(red);
    red->width = red->height = 10;
  }
  Pixels draw() {
    // Starts from a transparent bitmap, so the result holds nothing but the square. The copy
    // returned outlives the bitmap.
    auto out = render::createBitmap(10, 10);
    render::drawObject(*out, holder, 0, 0);
    return *out;
  }
  DisplayObject holder;
  std::shared_ptr<Bitmap> red = std::make_shared<Bitmap>(render::createBitmap(10, 10, 0xFF0000, 1));
};

TEST(Pixels, TintBlendsTowardsItsColourAndKeepsTransparency) {
  struct Case {
    double strength;
    // At strength 0.5 half the red remains and half the blue arrives, 128 of each; at 1 only the
    // tint is left.
    Argb want;
  } cases[] = {{0, {255, 255, 0, 0}}, {0.5, {255, 128, 0, 128}}, {1, {255, 0, 0, 255}}};
  for (const auto& c : cases) {
    Square sq;
    render::fill(*sq.red->pixels, 0xFF0000, 1);
    // The right half is see-through, and must stay so under any tint.
    for (int y = 0; y < 10; ++y)
      for (int x = 5; x < 10; ++x) sq.red->pixels->argb[y * 10 + x] = 0;
    sq.red->setTint(0x0000FF, c.strength);
    Pixels px = sq.draw();
    EXPECT_TRUE(near(argb(pixelAt(px, 2, 2)), c.want)) << c.strength;
    // Exactly zero, because colour added to a transparent pixel would make it show.
    EXPECT_EQ(pixelAt(px, 7, 2), 0u) << c.strength;
  }
}

TEST(Pixels, AlphaAndABitmapMaskShowTheObjectPixelByPixel) {
  Square sq;
  sq.red->alpha = 0.5;
  EXPECT_TRUE(near(argb(pixelAt(sq.draw(), 5, 5)), {128, 128, 0, 0}));

  Square masked;
  // The mask: opaque on the left, a quarter in the middle column band, nothing on the right.
  auto m = render::createBitmap(10, 10);
  // Columns 0 to 3 are opaque, 4 to 6 have alpha 64 and 7 to 9 have none. The mask is black
  // throughout, yet the result stays red: only its alpha counts.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) m->argb[y * 10 + x] = x < 4 ? 0xFF000000u : x < 7 ? 0x40000000u : 0u;
  masked.red->mask = std::make_shared<Bitmap>(m);
  masked.red->mask->visible = false;  // a mask works hidden
  Pixels px = masked.draw();
  EXPECT_TRUE(near(argb(pixelAt(px, 1, 5)), {255, 255, 0, 0}));
  // Opaque red under a mask alpha of 64 keeps 64 of its 255 in both alpha and red.
  EXPECT_TRUE(near(argb(pixelAt(px, 5, 5)), {64, 64, 0, 0}));
  EXPECT_EQ(pixelAt(px, 8, 5), 0u);
}

TEST(Pixels, ABareBitmapMaskMasksAsTheSameMaskDrawnThroughAGroup) {
  // A bare bitmap mask that meets the pixels one to one is read straight from them; one with a
  // child goes through a group. Placed, scaled, turned, and under the object's alpha, both show
  // the same pixels.
  auto pixels = render::createBitmap(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) pixels->argb[y * 10 + x] = x < 4 ? 0xFF000000u : x < 7 ? 0x40000000u : 0u;
  struct Case {
    const char* what;
    double x, y, scale, rotation, alpha;
  } cases[] = {{"at the origin", 0, 0, 1, 0, 1},  {"moved", 3, 2, 1, 0, 1},          {"moved by half a pixel", 2.5, 0, 1, 0, 1},
               {"scaled", 0, 0, 0.5, 0, 1},       {"turned", 10, 0, 1, 90, 1},       {"under alpha", 1, 0, 1, 0, 0.5}};
  for (const auto& c : cases) {
    Pixels out[2];
    for (int withChild = 0; withChild < 2; ++withChild) {
      Square sq;
      auto m = std::make_shared<Bitmap>(pixels);
      m->x = c.x;
      m->y = c.y;
      m->scaleX = m->scaleY = c.scale;
      m->rotation = c.rotation;
      m->visible = false;
      if (withChild) m->addChild(std::make_shared<DisplayObject>());
      sq.red->mask = m;
      sq.red->alpha = c.alpha;
      out[withChild] = sq.draw();
    }
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x)
        ASSERT_TRUE(near(argb(pixelAt(out[0], x, y)), argb(pixelAt(out[1], x, y)))) << c.what << " at " << x << "," << y;
    int shown = 0;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) shown += pixelAt(out[0], x, y) != 0;
    EXPECT_TRUE(shown > 0 && shown < 100) << c.what << ": the mask shows some of the square, not all";
  }
}

TEST(Render, AMaskedFlatFillLooksTheSameAtEverySize) {
  // A cover of one flat colour over the stage, see-through where its mask is rubbed out: a
  // band across the middle. Drawn at the stage's size its mask meets the pixels one to one;
  // drawn twice as large it is scaled first. Both show the band in the same place.
  content::ClipClass cls{.name = "Cover", .width = 800, .height = 480};
  cls.art = {.kind = content::ArtKind::Fill, .color = 0x336699};
  DisplayObject root;
  auto cover = std::make_shared<Clip>(nullptr, &cls);
  cover->start(1);
  root.addChild(cover);
  auto m = render::createBitmap(900, 900, 0xFFFFFF, 1);
  render::fill(*m, 0, 0, render::Area{0, 200, 900, 100});
  cover->mask = std::make_shared<Bitmap>(m);
  render::Renderer small, big;
  small.render(root);
  big.render(root, 1600, 960);
  const Argb paper = kPaper, blue{255, 0x33, 0x66, 0x99};
  for (auto [x, y] : {std::pair{100, 100}, {400, 199}, {700, 300}, {400, 470}})
    EXPECT_EQ(argb(pixelAt(small.frame(), x, y)), blue) << x << "," << y;
  for (auto [x, y] : {std::pair{100, 200}, {400, 250}, {700, 299}}) EXPECT_EQ(argb(pixelAt(small.frame(), x, y)), paper);
  for (auto [x, y] : {std::pair{100, 100}, {400, 195}, {700, 305}, {400, 470}, {100, 205}, {400, 250}, {700, 295}})
    EXPECT_TRUE(near(argb(pixelAt(big.frame(), 2 * x, 2 * y)), argb(pixelAt(small.frame(), x, y)))) << x << "," << y;
}

TEST(Pixels, OpacityAtAPointCountsAlphaAndMaskUpTheTree) {
  // root > holder at x 100 > a red 10 x 10 square, masked opaque on its left half and a
  // quarter on its right.
  DisplayObject root;
  auto holder = std::make_shared<DisplayObject>();
  holder->x = 100;
  auto red = std::make_shared<Bitmap>(render::createBitmap(10, 10, 0xFF0000, 1));
  holder->addChild(red);
  root.addChild(holder);
  auto m = render::createBitmap(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) m->argb[y * 10 + x] = x < 5 ? 0xFF000000u : 0x40000000u;
  red->mask = std::make_shared<Bitmap>(m);
  red->mask->visible = false;
  struct Case {
    double x, y, want;
  } cases[] = {{102, 5, 1}, {107, 5, 0.25}, {2, 5, 0}, {115, 5, 0}};
  for (const auto& c : cases) EXPECT_NEAR(render::opacityAt(*red, c.x, c.y), c.want, 0.01) << c.x;
  holder->rotation = 90;  // the square now lies left of the holder's origin, its left half on top
  EXPECT_NEAR(render::opacityAt(*red, 95, 2), 1, 0.01) << "an ancestor's rotation";
  EXPECT_NEAR(render::opacityAt(*red, 95, 7), 0.25, 0.01) << "an ancestor's rotation";
  EXPECT_EQ(render::opacityAt(*red, 102, 5), 0) << "an ancestor's rotation";
  holder->rotation = 0;
  holder->alpha = 0.5;
  EXPECT_NEAR(render::opacityAt(*red, 102, 5), 0.5, 0.01) << "an ancestor's alpha";
  holder->visible = false;
  EXPECT_EQ(render::opacityAt(*red, 102, 5), 0) << "hidden above";
}

}  // namespace
}  // namespace lawha

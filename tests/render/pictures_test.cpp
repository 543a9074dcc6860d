// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures: every emoji the content draws is in the emoji font and shows in colour, a
// swatch shows its colour, and the driver says what each picture is made of.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "../platform/fixture.h"
#include "../support/app_fixture.h"
#include "driver/driver.h"
#include "modules.h"
#include "render/paint.h"
#include "render/pixels.h"
#include "render/renderer.h"
#include "render/text.h"

namespace lawha {
namespace {

TEST(PictureArt, EveryEmojiOfTheContentHasAGlyphInTheEmojiFont) {
  // A set, so an emoji shared by several classes or states is probed once.
  std::set<std::string> emoji;
  for (const auto& cc : content::embedded().classes)
    if (cc.art.kind == content::ArtKind::Emoji)
      for (const auto& [state, look] : cc.art.looks) {
        EXPECT_FALSE(look.emoji.empty()) << cc.name << " state " << state;
        emoji.insert(look.emoji);
      }
  // Guards against an empty pass: with few or no emoji collected, the loop below would prove
  // little.
  ASSERT_GT(emoji.size(), 100u);
  for (const auto& e : emoji) {
    auto probe = render::probeText(e, render::kEmojiFamily);
    EXPECT_EQ(probe.unknownGlyphs, 0) << e;
    // A fallback font would also leave no unknown glyphs, so the emoji font must be the only
    // family used.
    EXPECT_EQ(probe.families, std::vector<std::string>{render::kEmojiFamily}) << e;
  }
  // The probe sees a missing one: the font has no private-use characters.
  EXPECT_GT(render::probeText("\xee\x80\x80", render::kEmojiFamily).unknownGlyphs, 0);
}

content::Content pictureContent() {
  using namespace content;
  Content c;
  c.scenes = {{"S", 1, {}, {}}};
  // Lion and Blue keep their single look under key 0, while Bees has one for each state: three
  // bees in state 1, then one bee with a word in state 2.
  c.classes = {
      {.name = "Lion", .width = 120, .height = 120,
       .art = {.kind = ArtKind::Emoji, .looks = {{0, {.emoji = "🦁"}}}}},
      {.name = "Bees", .states = 2, .width = 200, .height = 100,
       .art = {.kind = ArtKind::Emoji, .stateText = {{2, "نحلة"}},
               .looks = {{1, {.emoji = "🐝", .count = 3}}, {2, {.emoji = "🐝"}}}}},
      {.name = "Blue", .width = 120, .height = 120,
       .art = {.kind = ArtKind::Swatch, .looks = {{0, {.color = 0x1E63D0, .shape = 1}}}}},
  };
  // Bees has no caption, so its word can come only from its state. Blue's caption is a single
  // space, which is expected to print as empty text.
  c.placements = {
      {.id = "l", .name = "lion", .cls = "Lion", .scene = "S", .x = 40, .y = 40, .caption = "أسد"},
      {.id = "b", .name = "bees", .cls = "Bees", .scene = "S", .x = 300, .y = 40},
      {.id = "s", .name = "blue", .cls = "Blue", .scene = "S", .x = 40, .y = 300, .caption = " "},
  };
  return c;
}

// Pixels of the box whose channels differ by more than a grey's: drawn in colour.
int colourful(const Pixels& px, int x0, int y0, int x1, int y1) {
  // The right and bottom edges are excluded, so boxes that share an edge count no pixel twice.
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      std::uint32_t p = render::pixelAt(px, x, y);
      int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // The comparison adds 1 or 0. A grey has a spread of 0, while 0x1E63D0 has 208 - 30 = 178
      // and counts.
      n += std::max({r, g, b}) - std::min({r, g, b}) > 60;
    }
  return n;
}

TEST(PictureArt, AnEmojiIsDrawnInColourInsideItsBoxAndASwatchInItsColour) {
  test::StageFixture f(pictureContent());
  f.stage.start();
  render::Renderer r;
  ASSERT_TRUE(r.render(f.stage.root()));
  // The frame has the stage's size, so placements are read directly as pixels. The bees' box
  // starts at 300 and is 200 wide, so its thirds start at 300, 366 and 432.
  const Pixels& px = r.frame();
  // The lion fills its box above its word, and nothing of it lies outside.
  EXPECT_GT(colourful(px, 40, 40, 160, 130), 1000);
  // This strip starts 10 pixels right of the lion's box, which ends at 160, and stops 10 short of
  // the bees at 300.
  EXPECT_EQ(colourful(px, 170, 40, 290, 160), 0);
  // Three bees side by side: colour in each third of their box.
  for (int i = 0; i < 3; ++i) EXPECT_GT(colourful(px, 300 + i * 66, 40, 366 + i * 66, 140), 300) << i;
  // The balloon's middle is its colour.
  std::uint32_t mid = render::pixelAt(px, 100, 340) & 0xFFFFFF;
  // The sampled point lies well inside the shape, away from smoothed edges, so the colour must
  // match exactly once the alpha byte is masked off.
  EXPECT_EQ(mid, 0x1E63D0u);
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. Each channel is made
// linear before weighting, because stored values are not proportional to light.
double luminance(std::uint32_t rgb) {
  auto lin = [](int c) {
    double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin((rgb >> 16) & 0xFF) + 0.7152 * lin((rgb >> 8) & 0xFF) + 0.0722 * lin(rgb & 0xFF);
}
// The WCAG contrast ratio, the same whichever colour comes first: 1 for equal colours and 1.05 /
// 0.05 = 21 for black on white.
double contrast(std::uint32_t a, std::uint32_t b) {
  double x = luminance(a), y = luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST(PictureArt, APaleSwatchAndAWordReadOnThePaper) {
  using namespace content;
  Content c;
  c.scenes = {{"S", 1, {}, {}}};
  c.classes = {{.name = "Cream", .width = 160, .height = 160,
                .art = {.kind = ArtKind::Swatch, .looks = {{0, {.color = 0xFFFDD0}}}}}};
  c.placements = {{.id = "c", .name = "cream", .cls = "Cream", .scene = "S", .x = 40, .y = 40, .caption = "كريمي"}};
  test::StageFixture f(std::move(c));
  f.stage.start();
  render::Renderer r;
  ASSERT_TRUE(r.render(f.stage.root()));
  // Across the swatch's middle, its outline stands out from the paper and from the cream.
  double outline = 1, word = 1;
  // Row 100 lies above the rows searched for the word, so only the swatch is measured. The
  // strongest pixel counts, since smoothing blends others towards their surroundings.
  for (int x = 40; x < 200; ++x)
    outline = std::max(outline, contrast(render::pixelAt(r.frame(), x, 100) & 0xFFFFFF, render::kStageColor));
  // The box ends at y 200, and its lowest 40 rows are where the caption is looked for.
  for (int y = 160; y < 200; ++y)
    for (int x = 40; x < 200; ++x)
      word = std::max(word, contrast(render::pixelAt(r.frame(), x, y) & 0xFFFFFF, render::kStageColor));
  // 4.5 is the WCAG AA minimum for text of normal size; the outline is held to it as well.
  EXPECT_GE(outline, 4.5);
  EXPECT_GE(word, 4.5);
}

TEST(PictureArt, RewardStarsAreCentredOnTheirPoint) {
  test::StageFixture f(content::embedded());
  f.stage.start();
  auto stars = f.stage.makeClip("GroupStars");
  stars->x = 400;
  stars->y = 240;
  // makeClip only creates the clip; it has to be added to the root before the renderer can draw
  // it.
  f.stage.addToRoot(stars);
  render::Renderer r;
  ASSERT_TRUE(r.render(f.stage.root()));
  // The box of their yellow ink, over the whole stage.
  int x0 = 800, x1 = 0, y0 = 480, y1 = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 800; ++x) {
      std::uint32_t p = render::pixelAt(r.frame(), x, y);
      int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
      // Keeps strong red and green with little blue, which is yellow, so other colours can't
      // stretch the box.
      if (red < 200 || green < 150 || blue > 90) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  // The box starts inside out, with x0 at 800 and x1 at 0, and stays so if no yellow is found.
  // Stopping here keeps the centre from being computed from those starting values.
  ASSERT_LT(x0, x1);
  EXPECT_NEAR((x0 + x1) / 2.0, 400, 4);
  EXPECT_NEAR((y0 + y1) / 2.0, 240, 4);
}

TEST(PictureArt, WhatAPictureIsMadeOfIsPrintedForItsState) {
  test::StageFixture f(pictureContent());
  f.stage.start();
  EXPECT_EQ(render::describeArt(*f.stage.find("lion")), "kind=emoji glyph=🦁 count=1 text=أسد");
  EXPECT_EQ(render::describeArt(*f.stage.find("bees")), "kind=emoji glyph=🐝 count=3 text=");
  // The same clip is described again after its state changes, so both the count and the word must
  // follow the state.
  f.stage.control("bees").gotoAndStop(2);
  EXPECT_EQ(render::describeArt(*f.stage.find("bees")), "kind=emoji glyph=🐝 count=1 text=نحلة");
  EXPECT_EQ(render::describeArt(*f.stage.find("blue")), "kind=swatch color=#1E63D0 text=");
}

// Runs a script through the driver in memory and returns just its asset lines, in order, each
// ending in a newline.
std::string driverRun(const std::string& script) {
  // The run gets a settings directory of its own, removed afterwards.
  auto dir = test::freshDir("pictures");
  std::istringstream in(script);
  std::ostringstream out, err;
  // The dash makes the driver read its script from the stream passed as in.
  driverMain({"--headless", "--offline", "--settings-dir", dir.string(), "--script", "-"}, in, out, err);
  std::filesystem::remove_all(dir);
  std::string asset;
  std::istringstream lines(out.str());
  for (std::string l; std::getline(lines, l);)
    if (l.rfind("asset ", 0) == 0) asset += l + "\n";
  return asset;
}

TEST(PictureArt, TheDriverPrintsTheAssetsOfTheScreenAndOfTheRoot) {
  // The literals join into one script whose eight prints match the eight expected lines in order.
  // An unknown name prints as absent and the script goes on. GroupStars is asked for twice: absent
  // at first, then three stars once the count is finished and its sound has ended.
  EXPECT_EQ(driverRun("tick\ntap a000\ntap bu5\nprint asset BA_19\nprint asset item.picture\nprint asset item.name\n"
                      "print asset button_Back\nprint asset nothing\nprint asset child GroupStars 1\n"
                      "tap button_Back\ntap bu7\nprint asset BC_1\n"
                      // Counting to one on the numbers lesson brings the stars onto the root.
                      "key back\ntap bu1\ntick 30\ntap Figure_1.shape_1.G1\nsound end\nprint asset child GroupStars 1\n"),
            "asset BA_19 kind=emoji glyph=🐘 count=1 text=فيل\n"
            "asset item.picture kind=emoji glyph=🦁 count=1 text=\n"
            "asset item.name kind=glyph text=أسد\n"
            "asset button_Back kind=shape\n"
            "asset nothing absent\n"
            "asset child GroupStars 1 absent\n"
            "asset BC_1 kind=swatch color=#1E63D0 text=\n"
            "asset child GroupStars 1 kind=emoji glyph=🌟 count=3 text=\n");
}

}  // namespace
}  // namespace lawha

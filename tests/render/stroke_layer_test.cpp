// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "render/renderer.h"
#include "frames.h"

namespace lawha {
namespace {

std::shared_ptr<Shape> stroke(double x, double y, std::uint32_t color) {
  auto s = std::make_shared<Shape>();
  s->lineStyle(30, color);
  s->moveTo(x, y);
  s->lineTo(x + 60, y + 20);
  return s;
}

// A layer of strokes keeps the ones that stay as they are in an image between frames: every
// frame must still show exactly what drawing the strokes afresh shows.
TEST(StrokeLayers, FramesFromTheKeptImageMatchFramesDrawnAfresh) {
  DisplayObject root;
  auto layer = std::make_shared<DisplayObject>();
  root.addChild(layer);
  std::vector<std::shared_ptr<Shape>> s{stroke(50, 50, 0xFF0000), stroke(80, 70, 0x00FF00), stroke(110, 90, 0x0000FF)};
  for (auto& x : s) layer->addChild(x);

  struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"as they are", [] {}},
      {"a stroke more", [&] { layer->addChild(stroke(300, 200, 0xFF00FF)); }},
      {"the newest grows", [&] { std::static_pointer_cast<Shape>(layer->children().back())->lineTo(400, 100); }},
      {"an older one grows", [&] { s[0]->lineTo(200, 300); }},
      {"one taken out", [&] { layer->removeChild(s[1].get()); }},
      {"all cleared", [&] { for (auto& c : layer->children()) std::static_pointer_cast<Shape>(c)->clear(); }},
      {"drawn again",
       [&] {
         s[2]->lineStyle(20, 0x123456);
         s[2]->moveTo(10, 10);
         s[2]->lineTo(500, 400);
       }},
      {"the layer moves", [&] { layer->x = 15.5; }},
      {"a stroke that is not plain", [&] { s[2]->alpha = 0.5; }},
      {"plain again", [&] { s[2]->alpha = 1; }},
  };
  render::Renderer kept;
  kept.render(root);
  for (const auto& st : steps) {
    st.change();
    // The frame after the change, then the one that keeps what did not change since.
    for (int frame = 0; frame < 2; ++frame) {
      kept.invalidate();
      ASSERT_TRUE(kept.render(root));
      render::Renderer fresh;
      fresh.render(root);
      EXPECT_EQ(differing(kept.frame(), fresh.frame()), 0) << st.what << ", frame " << frame;
    }
  }
  // Another size draws the strokes at their new size.
  ASSERT_TRUE(kept.render(root, 400, 240));
  render::Renderer fresh;
  fresh.render(root, 400, 240);
  EXPECT_EQ(differing(kept.frame(), fresh.frame()), 0) << "at half the size";
}

}  // namespace
}  // namespace lawha

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "frames.h"
#include "render/pixels.h"
#include "render/renderer.h"

namespace lawha {
namespace {

// A screen of every kind of thing drawing knows: a paper fill, buttons with captions, a panel
// whose children move with it, a turned and a tinted clip, text, a bitmap, a stroke layer, a
// cover masked by a bitmap (the scratch card's), and a clip off the stage.
struct Screen {
  content::ClipClass fill{.name = "Fill", .width = 800, .height = 480};
  content::ClipClass button{.name = "Btn", .states = 2, .width = 160, .height = 70};
  content::ClipClass cover{.name = "Cover", .width = 800, .height = 480};
  // A counting figure: pictures in a box made for many, a group that draws nothing itself.
  content::ClipClass figure{.name = "Figure", .states = 3, .width = 300, .height = 200};
  content::ClipClass group{.name = "Group", .width = 300, .height = 200};
  DisplayObject root;
  std::shared_ptr<Clip> a, b, turned, tinted, offStage, coverClip, counted, grouped;
  std::shared_ptr<DisplayObject> panel, layer;
  std::shared_ptr<TextField> text;
  std::shared_ptr<Bitmap> picture, maskBitmap;
  std::shared_ptr<Shape> s1, s2;

  std::shared_ptr<Clip> clip(const content::ClipClass& cls, double x, double y, DisplayObject& into) {
    auto c = std::make_shared<Clip>(nullptr, &cls, content::Kind::Button);
    c->start(1);
    c->x = x;
    c->y = y;
    into.addChild(c);
    return c;
  }

  Screen() {
    fill.art = {.kind = content::ArtKind::Fill, .color = 0xDDEEFF};
    button.art.stateText = {{1, "one"}, {2, "two"}};
    cover.art = {.kind = content::ArtKind::Fill, .color = 0x888888};
    figure.art = {.kind = content::ArtKind::Emoji,
                  .looks = {{1, {.emoji = "🌷"}}, {2, {.emoji = "🐱", .count = 3}}, {3, {.color = 0x3366CC}}}};
    group.art.kind = content::ArtKind::None;
    clip(fill, 0, 0, root);
    a = clip(button, 40, 40, root);
    b = clip(button, 300, 40, root);
    panel = std::make_shared<DisplayObject>();
    panel->x = 500;
    panel->y = 200;
    root.addChild(panel);
    clip(button, 0, 0, *panel);
    clip(button, 60, 90, *panel);
    turned = clip(button, 120, 250, root);
    turned->rotation = 20;
    tinted = clip(button, 300, 300, root);
    tinted->setTint(0xFF0000, 0.5);
    text = std::make_shared<TextField>();
    text->x = 40;
    text->y = 400;
    text->width = 300;
    text->height = 40;
    text->text = "hello";
    root.addChild(text);
    picture = std::make_shared<Bitmap>(render::createBitmap(60, 40, 0x00AA00, 1));
    picture->x = 700;
    picture->y = 30;
    root.addChild(picture);
    layer = std::make_shared<DisplayObject>();
    root.addChild(layer);
    s1 = std::make_shared<Shape>();
    s1->lineStyle(12, 0x3344AA);
    s1->moveTo(100, 150);
    s1->lineTo(200, 180);
    layer->addChild(s1);
    s2 = std::make_shared<Shape>();
    layer->addChild(s2);
    counted = clip(figure, 420, 20, root);
    grouped = clip(group, 80, 200, root);
    clip(figure, 0, 0, *grouped)->scaleX = 0.5;
    offStage = clip(button, 900, 600, root);
    coverClip = clip(cover, 0, 0, root);
    maskBitmap = std::make_shared<Bitmap>(render::createBitmap(900, 900, 0xFFFFFF, 1));
    maskBitmap->visible = false;
    render::fill(*maskBitmap->pixels.value(), 0, 0, render::Area{0, 0, 900, 300});  // the top uncovered
    root.addChild(maskBitmap);
    coverClip->mask = maskBitmap;
    coverClip->y = 0;
  }
};

struct Change {
  const char* what;
  std::function<void(Screen&)> make;
};

const std::vector<Change>& changes() {
  static const std::vector<Change> all = {
      {"a button moves", [](Screen& s) { s.a->x = 47.25; }},
      {"a button shows its other state", [](Screen& s) { s.b->gotoAndStop(2); }},
      {"a caption changes", [](Screen& s) { s.b->caption = "three"; }},
      {"a button hides", [](Screen& s) { s.a->visible = false; }},
      {"and shows again", [](Screen& s) { s.a->visible = true; }},
      {"the panel moves with its children", [](Screen& s) { s.panel->x = 470; }},
      {"the panel fades", [](Screen& s) { s.panel->alpha = 0.5; }},
      {"a clip turns further", [](Screen& s) { s.turned->rotation = 35; }},
      {"a clip grows", [](Screen& s) { s.turned->scaleX = 1.3; }},
      {"a tint strengthens", [](Screen& s) { s.tinted->setTint(0x0000FF, 0.8); }},
      {"a child comes to the back", [](Screen& s) { s.root.addChildAt(s.tinted, 1); }},
      {"a child is taken away", [](Screen& s) { s.root.removeChild(s.b.get()); }},
      {"the text changes", [](Screen& s) { s.text->text = "a longer text than before"; }},
      {"a stroke grows", [](Screen& s) { s.s1->lineTo(260, 120); }},
      {"and grows again", [](Screen& s) { s.s1->lineTo(300, 200); }},
      {"a new stroke starts",
       [](Screen& s) {
         s.s2->lineStyle(20, 0xAA3300, 0.6);
         s.s2->moveTo(400, 100);
       }},
      {"it grows", [](Screen& s) { s.s2->lineTo(450, 160); }},
      {"a stroke is cleared", [](Screen& s) { s.s1->clear(); }},
      {"a picture's pixels change in an area",
       [](Screen& s) { render::fill(*s.picture->pixels.value(), 0xFF00FF, 1, render::Area{10, 10, 20, 10}); }},
      {"a picture's pixels change nobody says where", [](Screen& s) { s.picture->pixels.value()->argb[5] = 0xFF000000; ++s.picture->pixels.value()->revision; }},
      {"the cover is rubbed", [](Screen& s) { render::fill(*s.maskBitmap->pixels.value(), 0, 0, render::Area{100, 320, 60, 30}); }},
      {"the cover is rubbed twice in a frame",
       [](Screen& s) {
         render::fill(*s.maskBitmap->pixels.value(), 0, 0, render::Area{300, 400, 20, 20});
         render::fill(*s.maskBitmap->pixels.value(), 0, 0, render::Area{600, 420, 20, 20});
       }},
      {"the mask moves", [](Screen& s) { s.maskBitmap->x = -10; }},
      {"the cover's pixels change nobody says where",
       [](Screen& s) {
         auto& px = *s.maskBitmap->pixels.value();
         std::fill(px.argb.begin() + 900 * 450, px.argb.begin() + 900 * 460, 0u);
         ++px.revision;
       }},
      {"the mask gets new pixels", [](Screen& s) { s.maskBitmap->pixels = render::createBitmap(900, 900, 0xFFFFFF, 0.5); }},
      {"a clip comes onto the stage", [](Screen& s) { s.offStage->x = 600; s.offStage->y = 380; }},
      {"and leaves it", [](Screen& s) { s.offStage->x = -400; }},
      {"one picture becomes three", [](Screen& s) { s.counted->gotoAndStop(2); }},
      {"and a swatch", [](Screen& s) { s.counted->gotoAndStop(3); }},
      {"a figure of pictures gets a word", [](Screen& s) { s.counted->caption = "cat"; }},
      {"a group that draws only its children hides", [](Screen& s) { s.grouped->visible = false; }},
      {"a button is added", [](Screen& s) { s.clip(s.button, 220, 330, s.root); }},
  };
  return all;
}

// Each change is drawn where it damaged the frame before; the frame must be the one a fresh
// renderer draws whole. Cairo smooths an edge a few steps apart when it draws it through a
// clip, or as part of a longer stroke (the older segments of a stroke that grew are not drawn
// again); anything left stale or drawn twice is far more. A frame asked for whole is made from
// the still layer and every change since it was kept: it too must be the fresh one.
TEST(Damage, ADamagedFrameIsTheFullRedrawOfTheSameScreen) {
  constexpr int kSmoothing = 16;
  for (auto [w, h] : {std::pair{800, 480}, std::pair{1280, 768}}) {
    Screen s;
    render::Renderer kept, whole;
    ASSERT_TRUE(kept.render(s.root, w, h));
    ASSERT_TRUE(whole.render(s.root, w, h));
    whole.invalidate();
    ASSERT_TRUE(whole.render(s.root, w, h));  // keeps the still layer
    for (const auto& c : changes()) {
      c.make(s);
      kept.render(s.root, w, h);
      whole.invalidate();
      ASSERT_TRUE(whole.render(s.root, w, h));
      render::Renderer fresh;
      fresh.render(s.root, w, h);
      EXPECT_EQ(differing(kept.frame(), fresh.frame(), kSmoothing), 0) << c.what << " at " << w << "x" << h;
      EXPECT_EQ(differing(whole.frame(), fresh.frame(), kSmoothing), 0) << c.what << " at " << w << "x" << h << ", whole";
    }
  }
}

long long area(const std::vector<cairo_rectangle_int_t>& rects) {
  long long n = 0;
  for (const auto& r : rects) n += static_cast<long long>(r.width) * r.height;
  return n;
}

// What a small change costs is what it touched: a frame is drawn again only around it.
TEST(Damage, ASmallChangeDrawsOnlyAroundIt) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> make;
    long long most;  // pixels at 800x480
  } cases[] = {
      {"a button's state", [](Screen& s) { s.b->gotoAndStop(2); }, 162 * 72},
      {"a stroke's newest segment", [](Screen& s) { s.s1->lineTo(210, 190); }, 40 * 40},
      {"a rub of the cover", [](Screen& s) { render::fill(*s.maskBitmap->pixels.value(), 0, 0, render::Area{100, 320, 10, 10}); }, 14 * 14},
      {"a clip off the stage", [](Screen& s) { s.offStage->x = 950; }, 0},
      // One emoji in a 300 x 200 box: its square cell, not the box.
      {"a picture of one thing in a box for many moves", [](Screen& s) { s.counted->x = 421; }, 203 * 203},
      {"a group that draws only its children hides", [](Screen& s) { s.grouped->visible = false; }, 103 * 203},
  };
  for (const auto& c : cases) {
    Screen s;
    render::Renderer r;
    r.render(s.root);
    c.make(s);
    const bool drew = r.render(s.root);
    EXPECT_EQ(drew, c.most > 0) << c.what;
    if (drew) {
      EXPECT_LE(area(r.drawnAgain()), c.most) << c.what;
    }
  }
  Screen s;
  render::Renderer r;
  r.render(s.root);
  r.invalidate();
  r.render(s.root);
  EXPECT_EQ(area(r.drawnAgain()), 800 * 480) << "drawn whole when asked";
}

}  // namespace
}  // namespace lawha

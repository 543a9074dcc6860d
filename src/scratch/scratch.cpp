// SPDX-License-Identifier: GPL-3.0-or-later
// The scratch card: set up on screen 1 of "Scene_photos", the rubbing, the reveal and the way
// back through screen 50.

#include "content/scenes.h"
#include "scratch/scratch.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/trace.h"
#include "render/pixels.h"
#include "scratch/card.h"

namespace lawha::scratch {

namespace {

constexpr int kCoverSize = 900;                  // the cover bitmap, square, from the root's origin
constexpr int kStrokeWidth = 850, kStrokeHeight = 800;  // the stroke bitmap
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kEraserColor = 0xFF0000;  // only its opacity matters: it reaches the cover by erasing

std::string sizeOf(const std::shared_ptr<Pixels>& px) {
  return px ? std::to_string(px->width) + "x" + std::to_string(px->height) : "none";
}

// The pixels a segment from (x0, y0) to (x1, y1) can touch with round ends of radius r, kept
// to the bitmaps' reach so that no coordinate overflows; nothing when none of it is there.
std::optional<render::Area> segmentArea(double x0, double y0, double x1, double y1, double r) {
  auto lo = [](double v) { return static_cast<int>(std::floor(std::clamp(v, -1.0, kCoverSize + 1.0))); };
  auto hi = [](double v) { return static_cast<int>(std::ceil(std::clamp(v, -1.0, kCoverSize + 1.0))); };
  const int ax = lo(std::min(x0, x1) - r), ay = lo(std::min(y0, y1) - r);
  const int bx = hi(std::max(x0, x1) + r), by = hi(std::max(y0, y1) + r);
  if (bx <= ax || by <= ay) return std::nullopt;
  return render::Area{ax, ay, bx - ax, by - ay};
}

class ScratchCard : public Feature {
 public:
  explicit ScratchCard(AppRoot& root) : root_(root), st_(root.stage) {
    st_.bindEntry(kScene, 1, [this] { firstScreen(); }, {"mask1", "ToBackButton"});
    for (int k = 2; k <= kPictures; ++k) st_.bindEntry(kScene, k, [this] { coverThisScreen(); }, {"mask1"});
    st_.bindEntry(kScene, kDispatch, [this] { dispatch(); });
    st_.requireAssets({"GroupStars"});
    root_.claimHandlers({"fl_ToBackButtont"});
    // The five listeners are the scene's and go on every way out; the cover goes with them.
    st_.onSceneLeft(kScene, [this] { dropVisit(); });
  }

 private:
  // Screen 1: a fresh card, fully covered, then the picture drawn at random.
  void firstScreen() {
    dropVisit();
    root_.AdMob_setVisibility_F();
    W_Squer = 50;
    H_Squer = 50;
    Number_of_squares = 160;
    Percentag = 0;
    Array_squer.clear();
    LineSize = 50;
    doDraw = false;
    resumeDrawing = false;

    erasableBitmapData = render::createBitmap(kCoverSize, kCoverSize);  // reset() covers it
    erasableBitmap = std::make_shared<Bitmap>(erasableBitmapData);
    erasableBitmap->name = "erasableBitmap";
    // It only masks the cover clip: never drawn itself, and no finger lands on it.
    erasableBitmap->visible = false;
    erasableBitmap->pointerInput = false;
    eraserClip = std::make_shared<Shape>();  // reset() gives it its pen
    drawnBitmapData = render::createBitmap(kStrokeWidth, kStrokeHeight);
    drawnBitmap = std::make_shared<Bitmap>(drawnBitmapData);

    listen(EventType::PointerMove, "maskMove", &ScratchCard::maskMove);
    listen(EventType::PointerLeave, "maskOut", &ScratchCard::maskOut);
    listen(EventType::PointerEnter, "maskOver", &ScratchCard::maskOver);
    listen(EventType::PointerDown, "startDrawing", &ScratchCard::startDrawing);
    listen(EventType::PointerUp, "stopDrawing", &ScratchCard::stopDrawing);

    coverThisScreen();
    st_.addToRoot(erasableBitmap);
    reset();

    Exercise_number_gift = root_.services.random->whole(kPictures);
    st_.gotoAndStop(static_cast<int>(Exercise_number_gift));  // 1: the screen shown, nothing moves
    root_.ctl("ToBackButton").on(EventType::Click, "fl_ToBackButtont", [this](Event&) { fl_ToBackButtont(); });
  }

  // The cover clip of the screen shown is the one rubbed: the cover bitmap is its alpha mask.
  void coverThisScreen() {
    masky = root_.ctl("mask1");
    masky.with([this](DisplayObject& cover) { cover.mask = erasableBitmap; });
  }

  void listen(EventType type, const char* id, void (ScratchCard::*handler)(Event&)) {
    st_.addSceneListener(type, id, [this, handler](Event& e) { (this->*handler)(e); });
  }

  void initEraser() {
    if (!eraserClip) return;
    eraserClip->lineStyle(LineSize, kEraserColor, 1);
    penTo(pointerX_, pointerY_);
  }

  void reset() {
    if (eraserClip) eraserClip->clear();
    initEraser();
    if (erasableBitmapData) render::fill(*erasableBitmapData, kWhite, 1);
  }

  static std::int32_t percentage(const std::set<double>& marks, std::int32_t cells) {
    // Each mark stores 1, so the sum of the list is the number of cells marked.
    return Int32::convert(static_cast<double>(marks.size()) / cells * 100);
  }

  void penTo(double x, double y) {
    penX_ = x;
    penY_ = y;
    if (eraserClip) eraserClip->moveTo(x, y);
  }

  void heard(const Event& e) {
    pointerX_ = e.rootX;
    pointerY_ = e.rootY;
  }

  void startDrawing(Event& e) {
    heard(e);
    penTo(e.rootX, e.rootY);
    doDraw = true;
  }

  void maskMove(Event& e) {
    heard(e);
    if (!doDraw || resumeDrawing) return;
    rub(e.rootX, e.rootY);
    startX = e.rootX;
    startY = e.rootY;
    J_mouse = std::trunc(startX / W_Squer);
    I_mouse = std::trunc(startY / H_Squer);
    // + 0.0: a point just left of or above the origin is cell 0, not "-0".
    N_S = J_mouse * 10 + I_mouse + 0.0;
    Array_squer.insert(N_S);
  }

  // The newest segment of the eraser stroke goes into the stroke bitmap, and the cover is
  // rebuilt where that segment lies: the cover comes out as a rebuild from the whole stroke
  // would make it, at the cost of one segment however long the stroke has grown.
  void rub(double x, double y) {
    const double fromX = penX_, fromY = penY_;
    if (eraserClip) eraserClip->lineTo(x, y);
    penX_ = x;
    penY_ = y;
    if (!drawnBitmapData || !erasableBitmapData) return;
    segment_.clear();
    segment_.lineStyle(LineSize, kEraserColor, 1);
    segment_.moveTo(fromX, fromY);
    segment_.lineTo(x, y);
    auto area = segmentArea(fromX, fromY, x, y, LineSize / 2 + 2);  // the round end and its smoothing
    if (!area) return;
    render::drawObject(*drawnBitmapData, segment_, 0, 0, render::Blend::Normal, area);
    render::fill(*erasableBitmapData, kWhite, 1, area);
    render::drawBitmap(*erasableBitmapData, *drawnBitmapData, 0, 0, render::Blend::Erase, area);
  }

  void stopDrawing(Event& e) {
    heard(e);
    doDraw = false;
    resumeDrawing = false;
    Percentag = percentage(Array_squer, Number_of_squares);
    if (Percentag >= 50) reveal();
  }

  void reveal() {
    masky.setVisible(false);
    auto stars = st_.makeClip("GroupStars");
    st_.addToRoot(stars);
    stars->x = 420;
    stars->y = 240;
    root_.sound_EndNumber();
    Array_squer.clear();
  }

  void maskOut(Event& e) {
    heard(e);
    if (doDraw) resumeDrawing = true;
  }

  // No segment joins where the pointer left to where it came back.
  void maskOver(Event& e) {
    heard(e);
    if (!resumeDrawing) return;
    resumeDrawing = false;
    penTo(e.rootX, e.rootY);
  }

  void fl_ToBackButtont() { st_.gotoAndStop(kDispatch); }

  // Screen 50: back where the card was reached from; from the two picture boards whose
  // quizzes open it, to the main menu.
  void dispatch() {
    // The main menu writes the return address before any quiz can be reached.
    const std::string back = root_.current_Scene.value_or(content::kSceneMenu);
    if (back == content::kScenePlants || back == content::kSceneColours) {
      st_.gotoAndStop(content::kSceneMenu, 1);
      return;
    }
    st_.gotoAndStop(back, 1);
    root_.debug(back);
  }

  // What the visit made goes with it, so nothing rubs or masks a card whose screen is gone.
  void dropVisit() {
    if (erasableBitmap) erasableBitmap->removeFromParent();
    erasableBitmap.reset();
    erasableBitmapData.reset();
    drawnBitmap.reset();
    drawnBitmapData.reset();
    eraserClip.reset();
  }

  std::string printMarks() const {
    std::string out = "[";
    for (double m : Array_squer) out += (out.size() > 1 ? "," : "") + formatNumber(m);
    return out + "]";
  }
  std::string printStroke() const {
    if (!eraserClip) return "none";
    long long segments = 0;
    for (const auto& s : eraserClip->strokes.value())
      for (const auto& step : s.steps) segments += !step.move;
    return std::to_string(segments) + (segments == 1 ? " segment" : " segments");
  }
  static std::string placed(const std::shared_ptr<Bitmap>& b) {
    if (!b) return "none";
    return sizeOf(b->pixels) + (b->parent() ? " on the display" : " off the display");
  }

  AppRoot& root_;
  Stage& st_;
  Shape segment_;                  // the newest segment, drawn alone
  double penX_ = 0, penY_ = 0;     // where the eraser's pen is
  double pointerX_ = 0, pointerY_ = 0;  // where the card last heard the pointer

  Field<Int32> W_Squer{root_.fields, "W_Squer"};
  Field<Int32> H_Squer{root_.fields, "H_Squer"};
  Field<Int32> Number_of_squares{root_.fields, "Number_of_squares"};
  Field<std::set<double>> Array_squer{root_.fields, "Array_squer", [this] { return printMarks(); }};
  Field<Int32> Percentag{root_.fields, "Percentag"};
  Field<double> LineSize{root_.fields, "LineSize"};
  Field<bool> doDraw{root_.fields, "doDraw"};
  Field<bool> resumeDrawing{root_.fields, "resumeDrawing"};
  Field<std::shared_ptr<Pixels>> erasableBitmapData{root_.fields, "erasableBitmapData",
                                                    [this] { return sizeOf(erasableBitmapData); }};
  Field<std::shared_ptr<Bitmap>> erasableBitmap{root_.fields, "erasableBitmap", [this] { return placed(erasableBitmap); }};
  Field<std::shared_ptr<Shape>> eraserClip{root_.fields, "eraserClip", [this] { return printStroke(); }};
  Field<std::shared_ptr<Pixels>> drawnBitmapData{root_.fields, "drawnBitmapData", [this] { return sizeOf(drawnBitmapData); }};
  Field<std::shared_ptr<Bitmap>> drawnBitmap{root_.fields, "drawnBitmap", [this] { return placed(drawnBitmap); }};
  // The cover of the screen shown; it goes with its screen.
  Field<Ctl> masky{root_.fields, "masky", [this] { return masky.query([](DisplayObject& m) { return m.name.value(); }, std::string("none")); }};
  Field<double> Exercise_number_gift{root_.fields, "Exercise_number_gift"};
  Field<double> startX{root_.fields, "startX"};
  Field<double> startY{root_.fields, "startY"};
  Field<double> J_mouse{root_.fields, "J_mouse"};
  Field<double> I_mouse{root_.fields, "I_mouse"};
  Field<double> N_S{root_.fields, "N_S"};
};

}  // namespace

const Module kScratchModule{
    .name = "scratch card",
    .scenes = {{content::kSceneScratch, 50}},
    .addContent = [](content::Content& c) { addContent(c); },
    .install = [](AppRoot& root) { root.addFeature<ScratchCard>(); },
};

}  // namespace lawha::scratch

// SPDX-License-Identifier: GPL-3.0-or-later
// The writing boards: the child traces a numeral or a letter with a finger in one of six
// colours, erases, and steps between the boards' screens with the arrows.

#include "writing/writing.h"

#include "content/scenes.h"

#include <memory>
#include <string>
#include <vector>

#include "writing/boards.h"
#include "content/numbered.h"

namespace lawha::writing {

namespace {

// The pens' pointer-down handlers, by pen.
constexpr const char* kPenHandlers[kPenCount] = {"fl_MouseOverHandler",   "fl_MouseOverHandler_2",
                                                 "fl_MouseOverHandler_3", "fl_MouseOverHandler_4",
                                                 "fl_MouseOverHandler_5", "fl_MouseOverHandler_6"};
constexpr const char* kStrokes = "strokes";
// The chosen pen stands out by this much of its scale.
constexpr double kPenGrowX = 0.2, kPenGrowY = 0.25;

class WritingBoards : public Feature {
 public:
  explicit WritingBoards(AppRoot& root) : root_(root), st_(root.stage) {
    root_.addMenuReset([this] { reset(); });
    for (const BoardScene& s : kScenes) {
      for (int k = 1; k <= s.boards; ++k) {
        std::vector<std::string> wires{"Prev_S", "Prev_S.Sayılar", "button_back_6", "btnErase", "board"};
        if (!s.letters || k < s.boards) wires.insert(wires.end(), {"NEXT_S", "NEXT_S.Sayılar"});
        for (int p = 1; p <= kPenCount; ++p) {
          wires.push_back("pen_" + std::to_string(p));
          wires.push_back("star_" + std::to_string(p));
        }
        if (s.letters)
          st_.bindEntry(s.scene, k, [this, k] { letterScreen(k); }, wires);
        else
          st_.bindEntry(s.scene, k, [this, k] { numeralScreen(k); }, wires);
      }
    }
    st_.requireAssets({"zaps", "ERASER"});
    std::vector<std::string> handlers{"boardOut",          "drawPencilTool",     "eraseClicked",
                                      "eraseClicked1",     "fl_NEXT_S",          "fl_Prev_S",
                                      "fl_Return_Scene_WN", "fl_button_back_WL", "startPencilTool",
                                      "stopPencilTool"};
    handlers.insert(handlers.end(), std::begin(kPenHandlers), std::end(kPenHandlers));
    root_.claimHandlers(handlers);
    root_.fields.add("pencilDraw", [this] {
      std::size_t points = 0;
      for (const auto& s : pencilDraw->strokes.value()) points += s.steps.size();
      return "points=" + std::to_string(points) + " shown=" + (st_.root().contains(pencilDraw.get()) ? "1" : "0");
    });
  }

 private:
  // The main menu puts the pen back to its start: a fresh stroke, the first colour and size.
  void reset() {
    BoxArray.clear();
    lineSize = 50;
    currentColor = kPenColors[0];
    pen_ = 0;
    Later = 1;
    pencilDraw = std::make_shared<Shape>();
  }

  // --- Entry scripts.

  // Screen k of a numeral board: numeral k-1.
  void numeralScreen(int k) {
    if (k == 1) root_.AdMob_setVisibility_F();
    st_.stop();
    Later = k - 1;
    wireArrows();
    root_.ctl("button_back_6").on(EventType::Click, "fl_Return_Scene_WN", [this](Event&) { fl_Return_Scene_WN(); });
    F_ArabicEnglishArrow_Writ();
    root_.ctl("btnErase").on(EventType::Click, "eraseClicked", [this](Event&) { eraseClicked(); });
    wirePens();
    wireBoard();
    // Wired after the eraser's sound, so that the sound comes first.
    root_.ctl("btnErase").on(EventType::Click, "eraseClicked1", [this](Event&) { eraseClicked1(); });
  }

  // Screen k of the letter board: letter k. The arrows keep the labels of the numeral shown last.
  void letterScreen(int k) {
    if (k == 1) root_.AdMob_setVisibility_F();
    st_.stop();
    wirePens();
    wireArrows();
    root_.ctl("button_back_6").on(EventType::Click, "fl_button_back_WL", [this](Event&) { fl_button_back_WL(); });
    F_ArabicEnglishArrow_Writ();
    root_.ctl("btnErase").on(EventType::Click, "eraseClicked", [this](Event&) { eraseClicked(); });
    wireBoard();
    root_.ctl("btnErase").on(EventType::Click, "eraseClicked1", [this](Event&) { eraseClicked1(); });
  }

  void wireArrows() {
    root_.ctl("NEXT_S").on(EventType::Click, "fl_NEXT_S", [this](Event&) { fl_NEXT_S(); });
    root_.ctl("Prev_S").on(EventType::Click, "fl_Prev_S", [this](Event&) { fl_Prev_S(); });
  }


  void wirePens() {
    for (int k = 1; k <= kPenCount; ++k)
      root_.ctl("pen_" + std::to_string(k)).on(EventType::PointerDown, content::nth(kPenHandlers, k), [this, k](Event&) {
        choosePen(k);
      });
  }

  void wireBoard() {
    Ctl board = root_.ctl("board");
    board.on(EventType::PointerDown, "startPencilTool", [this](Event& e) { startPencilTool(e); });
    board.on(EventType::PointerUp, "stopPencilTool", [this](Event& e) { stopPencilTool(e); });
    board.on(EventType::RollOut, "boardOut", [this](Event& e) { boardOut(e); });
  }

  // --- The arrows' labels: the numeral each arrow leads to, 100 higher in Western digits.
  void F_ArabicEnglishArrow_Writ() {
    const int later = static_cast<int>(Later), western = root_.En_OR_Ar ? 0 : 100;
    root_.ctl("NEXT_S.Sayılar").gotoAndStop(later + 1 + western);
    root_.ctl("Prev_S.Sayılar").gotoAndStop(later - 1 + western);
  }

  // --- The drawing tool. Each stroke is a layer of its own on top of the board, started where
  // the finger lands (root coordinates serve unchanged, as the board sits at the origin).
  void startPencilTool(Event& e) {
    auto* board = dynamic_cast<DisplayObject*>(e.currentTarget);
    if (!board) return;
    auto stroke = std::make_shared<Shape>();
    pencilDraw = stroke;
    strokeLayers(*board).addChild(stroke);
    BoxArray.push_back(stroke);
    stroke->lineStyle(lineSize, static_cast<std::uint32_t>(currentColor));
    stroke->moveTo(e.rootX, e.rootY);
    board->addListener(EventType::PointerMove, "drawPencilTool", [this](Event& m) { drawPencilTool(m); });
  }

  // The board's strokes, each a layer of its own, in one group on top of the board. The finger
  // goes through the group to the board, so a move costs the same however many strokes there are.
  static DisplayObject& strokeLayers(DisplayObject& board) {
    auto group = board.childByName(kStrokes);
    if (!group) {
      group = std::make_shared<DisplayObject>();
      group->name = kStrokes;
      group->pointerInput = false;
      board.addChild(group);
    }
    return *group;
  }

  void drawPencilTool(Event& e) { pencilDraw->lineTo(e.rootX, e.rootY); }

  // Lifting the finger or leaving the board ends the stroke.
  void stopPencilTool(Event& e) {
    if (e.currentTarget) e.currentTarget->removeListener(EventType::PointerMove, "drawPencilTool");
  }
  void boardOut(Event& e) { stopPencilTool(e); }

  // --- Pens.
  void choosePen(int k) {
    currentColor = content::nth(kPenColors, k);
    root_.ctl("star_" + std::to_string(k)).play();
    root_.sound_ThE_GIFT();  // every pen's sound is the gift sound
    const int chosen = static_cast<int>(pen_);
    if (chosen >= 1 && chosen <= kPenCount) grow("pen_" + std::to_string(chosen), -1);
    pen_ = k;
    grow("pen_" + std::to_string(k), 1);
  }

  // The scale changes add to the pen's scale as shown; no size is kept to come back to.
  void grow(const std::string& pen, int by) {
    Ctl c = root_.ctl(pen);
    c.setScale(c.scaleX() + by * kPenGrowX, c.scaleY() + by * kPenGrowY);
  }

  void sound_ERASER() { root_.playSound("ERASER"); }

  // --- The eraser. The board's own drawing holds no stroke, so there is nothing of it to clear.
  void eraseClicked() { sound_ERASER(); }
  void eraseClicked1() { clearStrokes(); }

  // Clears every stroke still on the display; strokes of a board that has gone are only forgotten.
  void clearStrokes() {
    for (const auto& w : BoxArray.value())
      if (auto stroke = w.lock(); stroke && st_.root().contains(stroke.get())) stroke->clear();
    BoxArray.clear();
  }

  // --- Moves.
  void fl_NEXT_S() {
    root_.stopAllSounds();
    clearStrokes();
    st_.nextScreen();
  }

  void fl_Prev_S() {
    root_.stopAllSounds();
    clearStrokes();
    st_.prevScreen();
  }

  // Back to number 1 of the numbers lesson, whatever numeral was shown. The strokes stay in
  // BoxArray: they leave the display with the board, and the next clearing forgets them.
  void fl_Return_Scene_WN() {
    st_.gotoAndStop(content::kSceneNumbers, 1);
    root_.sound_double_down_click();
  }

  // Back to the letter the board was opened from. Reached through the numeral boards before
  // any letter was shown, there is none: the first letter stands in.
  void fl_button_back_WL() {
    root_.sound_double_down_click();
    st_.gotoAndStop(content::kSceneLetters1, root_.The_Letter >= 1 ? static_cast<int>(root_.The_Letter) : 1);
  }

  AppRoot& root_;
  Stage& st_;
  // Strokes drawn on the board; they go with the board's screen, so they are held weakly.
  Field<std::vector<std::weak_ptr<Shape>>> BoxArray{root_.fields, "BoxArray",
                                                     [this] { return std::to_string(BoxArray.size()); }};
  std::shared_ptr<Shape> pencilDraw = std::make_shared<Shape>();  // the newest stroke
  Field<double> lineSize{root_.fields, "lineSize"};
  Field<double> currentColor{root_.fields, "currentColor"};
  Field<double> pen_{root_.fields, "pen_"};
  Field<double> Later{root_.fields, "Later"};
};

}  // namespace

const Module kWritingModule{
    .name = "writing boards",
    .scenes = {{content::kSceneWritingArabic, 11}, {content::kSceneWritingWestern, 11}, {content::kSceneWritingLetters, 51}},
    .addContent = [](content::Content& c) { addContent(c); },
    .install = [](AppRoot& root) { root.addFeature<WritingBoards>(); },
};

}  // namespace lawha::writing

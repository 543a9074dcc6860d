#include "writing/writing.h"

#include <memory>
#include <vector>

namespace lawha {

namespace {

class WritingBoards : public Feature {
 public:
  explicit WritingBoards(AppRoot& root) : root_(root) {
    root_.addMenuReset([this] { reset(); });
  }

 private:
  // The main menu puts the pen back to its start: a fresh stroke, the first colour and size.
  void reset() {
    BoxArray.clear();
    lineSize = 50;
    currentColor = 0x0B5FF0;
    pen_ = 0;
    Later = 1;
    pencilDraw = std::make_shared<Shape>();
  }

  AppRoot& root_;
  // Strokes drawn on the board; they go with the board's screen, so they are held weakly.
  Field<std::vector<std::weak_ptr<DisplayObject>>> BoxArray{root_.fields, "BoxArray",
                                                             [this] { return std::to_string(BoxArray.size()); }};
  std::shared_ptr<Shape> pencilDraw;  // the stroke being drawn
  Field<double> lineSize{root_.fields, "lineSize"};
  Field<double> currentColor{root_.fields, "currentColor"};
  Field<double> pen_{root_.fields, "pen_"};
  Field<double> Later{root_.fields, "Later"};
};

}  // namespace

const Module kWritingModule{
    "writing boards",
    [](content::Content&) {},
    [](AppRoot& root) { root.addFeature<WritingBoards>(); },
};

}  // namespace lawha

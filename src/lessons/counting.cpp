// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/counting.h"

#include <cstdio>

#include "lessons/counting_groups.h"

namespace lawha::lessons {

Counting::Counting(AppRoot& root, const Int32& number) : root_(root), The_Number(number) {
  Stage& st = root_.stage;
  for (const auto& g : countingGroups()) {
    st.bindStateScript(g.cls, g.wiring, [this](Clip& group) { wire(group); });
    // The figures of 1 and 2 start their waiting groups themselves; the others play by themselves.
    if (g.waiting > 0) {
      int state = static_cast<int>(g.style) + 1;
      std::string child = "shape_" + std::to_string(static_cast<int>(g.style));
      int start = g.start;
      st.bindStateScript(figureClass(g.number), state, [child, start](Clip& figure) {
        if (auto group = figure.childByName(child))
          if (Clip* c = group->asClip()) c->gotoAndPlay(start);
      });
    }
  }
  std::vector<std::string> sounds;
  for (int k = 1; k <= 20; ++k) sounds.push_back(numberWord(k));
  sounds.emplace_back("GroupStars");
  st.requireAssets(sounds);
}

void Counting::wire(Clip& group) {
  group.stop();
  root_.Count_the_shapes = 0;
  counted_.clear();  // a new group has only uncounted items
  for (int i = 1; i <= The_Number; ++i)
    if (auto item = group.childByName("G" + std::to_string(i)))
      item->addListener(EventType::PointerDown, "fl_Graf", [this](Event& e) { fl_Graf(e); });
}

void Counting::fl_Graf(Event& e) {
  auto* item = dynamic_cast<DisplayObject*>(e.currentTarget);
  if (!item || counted_.count(item->serial())) return;
  auto keep = item->shared_from_this();
  root_.Count_the_shapes = root_.Count_the_shapes + 1;
  int c = root_.Count_the_shapes;
  counted_.insert(item->serial());

  Ctl label(item->childByName("GN"));
  label.setAlpha(1);
  label.gotoAndStop(root_.En_OR_Ar ? c + 1 : c + 101);

  const std::string name = numberWord(c);
  std::weak_ptr<DisplayObject> group;
  if (item->parent()) group = item->parent()->shared_from_this();
  if (auto sound = root_.playSound(name))
    sound->addListener(EventType::SoundComplete, "F_Endnumber", [this, group](Event&) { F_Endnumber(group); });
}

void Counting::F_Endnumber(const std::weak_ptr<DisplayObject>& group) {
  // A word that ends after its group is gone (the child moved on, or the group was made anew)
  // belongs to a count that no longer shows; it completes nothing.
  auto g = group.lock();
  if (!g || !root_.stage.root().contains(g.get())) return;
  if (root_.Count_the_shapes != The_Number) return;
  root_.sound_EndNumber();
  auto stars = root_.stage.makeClip("GroupStars");
  stars->x = 414;
  stars->y = 230;
  root_.stage.addToRoot(stars);
  root_.ctl("button_next").setVisible(true);
  root_.ctl("button_previous").setVisible(true);
}

}  // namespace lawha::lessons

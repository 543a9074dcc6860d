#include "app/shell.h"

namespace lawha {

namespace {

class Shell : public Feature {
 public:
  explicit Shell(AppRoot& root) : root_(root) {
    Stage& st = root.stage;
    // The start-up screen plays on into the start screen, which stops.
    st.bindEntry("Scene_Start", 1, [] {});
    st.bindEntry("Scene 25", 1, [&st] { st.stop(); });

    // The effect clip removes itself when its animation ends.
    st.bindStateScript("Symbol3_11_1032", 40, [](Clip& clip) {
      clip.removeFromParent();
      clip.stop();
    });
  }

 private:
  AppRoot& root_;
};

}  // namespace

void installShell(AppRoot& root) { root.addFeature<Shell>(); }

}  // namespace lawha

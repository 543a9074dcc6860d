// First screens of the sections whose own features are not built yet: they stop the root, so
// a menu button shows an (empty) section instead of playing on through the screen order.
// Each section's feature binds its real entry scripts over these.

#include "app/sections.h"

namespace lawha {

const Module kUnbuiltSections{
    "unbuilt sections",
    [](content::Content&) {},
    [](AppRoot& root) {
      Stage& st = root.stage;
      for (const char* scene : {"Scene_5", "Scene_6", "Scene_7", "Scene_Tra1", "Scene_Tra2", "Scene_Tra3", "Scene_Tra4",
                                "Scene_Tra5", "Scene_Tra6", "Scene_Tra7", "Scene_Tra8", "Scene_Test", "Scene_WNA",
                                "Scene_WNE", "Scene_WL", "Scene_photos", "Scene_Quran"})
        st.bindEntry(scene, 1, [&st] { st.stop(); });
    },
};

}  // namespace lawha

// First screens of the sections whose own features are not built yet: they stop the root, so
// a menu button shows an (empty) section instead of playing on through the screen order.
// Each section's feature binds its real entry scripts over these.

#include "app/sections.h"
#include "content/scenes.h"

namespace lawha {

const Module kUnbuiltSections{
    "unbuilt sections",
    [](content::Content&) {},
    [](AppRoot& root) {
      Stage& st = root.stage;
      for (const char* scene : {content::kSceneWritingArabic, content::kSceneWritingWestern, content::kSceneWritingLetters,
                                content::kSceneScratch})
        st.bindEntry(scene, 1, [&st] { st.stop(); });
    },
};

}  // namespace lawha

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
      for (const char* scene : {content::kSceneQuiz1, content::kSceneQuiz2, content::kSceneQuiz3, content::kSceneQuiz4,
                                content::kSceneQuiz5, content::kSceneQuiz6, content::kSceneQuiz7, content::kSceneQuiz8, content::kSceneTest, content::kSceneWritingArabic,
                                content::kSceneWritingWestern, content::kSceneWritingLetters, content::kSceneScratch})
        st.bindEntry(scene, 1, [&st] { st.stop(); });
    },
};

}  // namespace lawha

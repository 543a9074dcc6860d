// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene names every move uses. Each scene belongs to the feature whose module row defines it;
// the names stand here because features move to each other's scenes.

#include <vector>

#include "content/content.h"

namespace lawha::content {

// Scene names, as the scene table and every move name them.
inline constexpr const char* kSceneStartUp = "Scene_Start";
// Holds a space, so the driver's goto has to join words to name it; the shell's sparkle placement
// spells the same text as a literal.
inline constexpr const char* kSceneStart = "Scene 25";
// The capitals matter: "Scene_Main" would find no scene.
inline constexpr const char* kSceneMenu = "Scene_MAin";
inline constexpr const char* kSceneNumbers = "Scene_1";
inline constexpr const char* kSceneLetters1 = "Scene_2";
inline constexpr const char* kSceneLetters2 = "Scene_3";
inline constexpr const char* kSceneLetters3 = "Scene_4";
inline constexpr const char* kSceneAnimals = "Scene_5";
inline constexpr const char* kScenePlants = "Scene_6";
inline constexpr const char* kSceneColours = "Scene_7";
inline constexpr const char* kSceneQuiz1 = "Scene_Tra1";
inline constexpr const char* kSceneQuiz2 = "Scene_Tra2";
inline constexpr const char* kSceneQuiz3 = "Scene_Tra3";
inline constexpr const char* kSceneQuiz4 = "Scene_Tra4";
inline constexpr const char* kSceneQuiz5 = "Scene_Tra5";
inline constexpr const char* kSceneQuiz6 = "Scene_Tra6";
inline constexpr const char* kSceneQuiz7 = "Scene_Tra7";
inline constexpr const char* kSceneQuiz8 = "Scene_Tra8";
inline constexpr const char* kSceneTest = "Scene_Test";
inline constexpr const char* kSceneWritingArabic = "Scene_WNA";
inline constexpr const char* kSceneWritingWestern = "Scene_WNE";
inline constexpr const char* kSceneWritingLetters = "Scene_WL";
inline constexpr const char* kSceneScratch = "Scene_photos";
inline constexpr const char* kSceneQuran = "Scene_Quran";

}  // namespace lawha::content

#include "content/scenes.h"

namespace lawha::content {

namespace {
std::vector<int> range(int from, int to) {
  std::vector<int> v;
  for (int k = from; k <= to; ++k) v.push_back(k);
  return v;
}
std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
}  // namespace

std::vector<SceneDef> sceneTable() {
  return {
      {"Scene_Start", 1, {1}, {}},
      {"Scene 25", 9, join({1}, range(3, 8)), {{1, "EXitPanel"}}},
      {"Scene_MAin", 105, {1}, {{1, "EXitPanel"}}},
      {"Scene_1", 20, range(1, 20), {}},
      {"Scene_2", 28, range(1, 28), {}},
      {"Scene_3", 28, range(1, 28), {}},
      {"Scene_4", 28, range(1, 28), {}},
      {"Scene_5", 99, join(range(1, 22), {50, 88}), {{88, "ReperSound"}}},
      {"Scene_6", 60, join(range(1, 30), {50}), {}},
      {"Scene_7", 50, join(range(1, 33), {50}), {}},
      {"Scene_Tra1", 1, {1}, {}},
      {"Scene_Tra2", 1, {1}, {}},
      {"Scene_Tra3", 1, {1}, {}},
      {"Scene_Tra4", 1, {1}, {}},
      {"Scene_Tra5", 1, {1}, {}},
      {"Scene_Tra6", 1, {1}, {}},
      {"Scene_Tra8", 50, {1}, {}},
      {"Scene_Tra7", 1, {1}, {}},
      {"Scene_Test", 100, {1, 10, 20, 30, 66, 69, 73, 78, 83, 100}, {}},
      {"Scene_WNA", 11, range(1, 11), {}},
      {"Scene_WNE", 11, range(1, 11), {}},
      {"Scene_WL", 51, range(1, 28), {}},
      {"Scene_photos", 50, join(range(1, 12), {50}), {}},
      {"Scene_Quran", 13, join({1}, range(6, 13)),
       {{6, "الفاتحة"},
        {7, "الكوثر"},
        {8, "الكافرون"},
        {9, "النصر"},
        {10, "المسد"},
        {11, "الاخلاص"},
        {12, "الفلق"},
        {13, "الناس"}}},
  };
}

}  // namespace lawha::content

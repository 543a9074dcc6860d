// SPDX-License-Identifier: GPL-3.0-or-later
#include "content/scenes.h"

namespace lawha::content {

namespace {
// Both ends count, so range(3, 8) gives 3, 4, 5, 6, 7, 8. When `from` is above `to` the list is
// empty.
std::vector<int> range(int from, int to) {
  std::vector<int> v;
  for (int k = from; k <= to; ++k) v.push_back(k);
  return v;
}
// `a` is a copy, so the caller's list stays as it was. Nothing is sorted and repeats are kept:
// join(range(1, 22), {50, 88}) gives 24 numbers that end in 22, 50, 88.
std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
}  // namespace

// The table is built anew on each call. Screen numbers count from 1 and stay within the row's
// screen count, and the lists may have gaps: the start scene has 9 screens but lists only 1 and 3
// to 8.
std::vector<SceneDef> sceneTable() {
  return {
      {kSceneStartUp, 1, {1}, {}},
      {kSceneStart, 9, join({1}, range(3, 8)), {{1, "EXitPanel"}}},
      {kSceneMenu, 105, {1}, {{1, "EXitPanel"}}},
      {kSceneNumbers, 20, range(1, 20), {}},
      {kSceneLetters1, 28, range(1, 28), {}},
      {kSceneLetters2, 28, range(1, 28), {}},
      {kSceneLetters3, 28, range(1, 28), {}},
      {kSceneAnimals, 99, join(range(1, 22), {50, 88}), {{88, "ReperSound"}}},
      {kScenePlants, 60, join(range(1, 30), {50}), {}},
      {kSceneColours, 50, join(range(1, 33), {50}), {}},
      {kSceneQuiz1, 1, {1}, {}},
      {kSceneQuiz2, 1, {1}, {}},
      {kSceneQuiz3, 1, {1}, {}},
      {kSceneQuiz4, 1, {1}, {}},
      {kSceneQuiz5, 1, {1}, {}},
      {kSceneQuiz6, 1, {1}, {}},
      {kSceneQuiz8, 50, {1}, {}},
      {kSceneQuiz7, 1, {1}, {}},
      {kSceneTest, 100, {1, 10, 20, 30, 66, 69, 73, 78, 83, 100}, {}},
      {kSceneWritingArabic, 11, range(1, 11), {}},
      {kSceneWritingWestern, 11, range(1, 11), {}},
      {kSceneWritingLetters, 51, range(1, 28), {}},
      {kSceneScratch, 50, join(range(1, 12), {50}), {}},
      {kSceneQuran, 13, join({1}, range(6, 13)),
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

/*
 * Finds the level by walking the rows in level order, where a row's level doubles as the index of
 * the row after it.
 */
#include "player/state/LevelRule.hpp"

#include <algorithm>

namespace LevelRule {

int SortByLevel(const DictTypes::Levels& a, const DictTypes::Levels& b) {
  return a.level < b.level ? -1 : a.level > b.level ? 1 : 0;
}

int LevelFor(int exp, int mainScenario, std::vector<std::shared_ptr<DictTypes::Levels>> levels) {
  std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return SortByLevel(*a, *b) < 0; });
  int result = 1;
  const auto count = static_cast<long long>(levels.size());
  for (const auto& row : levels) {
    // This needs levels numbered 1, 2, 3 without gaps: level 1 reads index 1, the row of level 2.
    // The last row has no successor and so grants nothing.
    const long long next = row->level;  // zero-based position of the next level's row
    if (exp >= row->xp && next >= 0 && next < count &&
        levels[static_cast<std::size_t>(next)]->min_main_scenario < mainScenario)
      result = row->level + 1;
  }
  return result;
}

}  // namespace LevelRule

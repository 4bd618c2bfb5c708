#pragma once
// The survivor's level from experience and story progress. Level N + 1 needs the experience of
// level N's row and a main scenario step strictly above the min_main_scenario of row N + 1; the
// story can hold the player at the experience cap.
#include <memory>
#include <vector>

#include "foundation/data/records/DictWorld.hpp"

namespace LevelRule {

// Ascending by level.
int SortByLevel(const DictTypes::Levels& a, const DictTypes::Levels& b);

// Never below 1. `levels` in any order; a later qualifying row overrides an earlier one.
int LevelFor(int exp, int mainScenario, std::vector<std::shared_ptr<DictTypes::Levels>> levels);

}  // namespace LevelRule

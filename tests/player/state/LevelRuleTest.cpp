// The level from experience and story progress.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "player/state/LevelRule.hpp"

namespace {

std::shared_ptr<DictTypes::Levels> Level(int level, int xp, int minMainScenario) {
  auto row = std::make_shared<DictTypes::Levels>();
  row->id = level;
  row->level = level;
  row->xp = xp;
  row->min_main_scenario = minMainScenario;
  return row;
}

TEST(LevelRule, LevelFromExperienceAndStoryTable) {
  // As the sample data: level 3 opens once the story is past step 1.
  const std::vector levels{Level(1, 100, 0), Level(2, 250, 0), Level(3, 500, 1)};
  struct Case {
    int exp;
    int mainScenario;
    int level;
  };
  const std::vector<Case> cases{
      {0, 0, 1},
      {99, 5, 1},
      {100, 0, 1},    // the story has not begun: no step above row 2's 0
      {100, 1, 2},
      {250, 1, 2},    // a step equal to row 3's minimum is not enough
      {250, 2, 3},
      {100000, 9, 3}, // no row after the last level
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelRule::LevelFor(c.exp, c.mainScenario, levels), c.level) << c.exp << " xp, step " << c.mainScenario;
    // The rows' order in the table does not matter.
    EXPECT_EQ(LevelRule::LevelFor(c.exp, c.mainScenario, {levels[2], levels[0], levels[1]}), c.level);
  }
}

TEST(LevelRule, RowsOutsideTheListAreSkipped) {
  EXPECT_EQ(LevelRule::LevelFor(1000, 9, {}), 1);
  EXPECT_EQ(LevelRule::LevelFor(1000, 9, {Level(-1, 0, 0)}), 1);
  EXPECT_EQ(LevelRule::LevelFor(1000, 9, {Level(1, 10, 0)}), 1);  // no next row
  EXPECT_EQ(LevelRule::LevelFor(1000, 9, {Level(0, 0, 0), Level(1, 10, 0)}), 2);  // a later row overrides
}

}  // namespace

// The plain rules of a hit: the back-stab boundary, the death state's name, the turn step.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/characters/HitRules.hpp"

namespace {

TEST(HitRules, BackStabOnlyAboveTheBoundary) {
  struct Case {
    float dot;
    float factor;
  } cases[] = {
      {1.0f, 1.3f},
      {std::nextafter(0.8f, 1.0f), 1.3f},
      {0.8f, 1.0f},  // exactly the boundary: a blow from the side
      {std::nextafter(0.8f, 0.0f), 1.0f},
      {0.0f, 1.0f},
      {-1.0f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(HitRules::BackStabFactor(c.dot), c.factor) << c.dot;
}

TEST(HitRules, BackStabFromPositionsAtExactlyTheBoundaryIsNormal) {
  // Facing (3, 0, 4) normalises to (0.6, 0, 0.8): the dot with straight ahead is exactly 0.8.
  EXPECT_FLOAT_EQ(HitRules::BackStabFactor({0, 0, 0}, {0, 0, 2}, {3, 0, 4}), 1.0f);
  EXPECT_FLOAT_EQ(HitRules::BackStabFactor({0, 0, 0}, {0, 0, 2}, {0, 0, 1}), 1.3f);
  EXPECT_FLOAT_EQ(HitRules::BackStabFactor({0, 0, 0}, {0, 0, 2}, {0, 0, -1}), 1.0f);
  // An attacker standing on the target, or a target without a facing, is no back-stab.
  EXPECT_FLOAT_EQ(HitRules::BackStabFactor({1, 0, 1}, {1, 0, 1}, {0, 0, 1}), 1.0f);
  EXPECT_FLOAT_EQ(HitRules::BackStabFactor({0, 0, 0}, {0, 0, 2}, {0, 0, 0}), 1.0f);
}

TEST(HitRules, DeathStates) {
  EXPECT_EQ(HitRules::DeathState(false, false), "Die");
  EXPECT_EQ(HitRules::DeathState(false, true), "Die2");
  EXPECT_EQ(HitRules::DeathState(true, false), "Rifle Die");
  EXPECT_EQ(HitRules::DeathState(true, true), "Rifle Die2");
}

TEST(HitRules, TurnStepIsCappedAndReachesTheTarget) {
  const float quarter = 1.5707964f;
  glm::vec3 half = HitRules::RotateTowards({0, 0, 1}, {1, 0, 0}, quarter / 2);
  EXPECT_NEAR(half.x, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(half.z, std::sqrt(0.5f), 1e-5f);
  glm::vec3 reached = HitRules::RotateTowards({0, 0, 1}, {5, 0, 0}, 10.0f);
  EXPECT_NEAR(reached.x, 1.0f, 1e-6f);
  // Straight behind: it still turns, about some axis across the facing.
  glm::vec3 back = HitRules::RotateTowards({0, 0, 1}, {0, 0, -1}, quarter);
  EXPECT_NEAR(back.z, 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(back), 1.0f, 1e-5f);
  // Nowhere to look: the facing stays.
  glm::vec3 kept = HitRules::RotateTowards({0, 0, 2}, {0, 0, 0}, quarter);
  EXPECT_NEAR(kept.z, 1.0f, 1e-6f);
}

}  // namespace

TEST(HitRules, HpPercentIsZeroWithoutFullHealth) {
  struct Case { float hp, dictHP, percent; };
  const Case cases[] = {{55.0f, 110.0f, 50.0f}, {-10.0f, 100.0f, -10.0f}, {10.0f, 0.0f, 0.0f},
                        {10.0f, -5.0f, 0.0f}, {1e38f, 1e-38f, 0.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(HitRules::HpPercent(c.hp, c.dictHP), c.percent) << c.hp << "/" << c.dictHP;
}

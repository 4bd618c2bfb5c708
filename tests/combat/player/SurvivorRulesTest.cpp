// The survivor's plain rules: one frame's cooldowns, release and held-button attack; the boot
// wear of walking; the weapon kind by gun type; the HP bar's share.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "combat/player/SurvivorRules.hpp"

namespace {

using SurvivorRules::FrameState;
using SurvivorRules::FrameStep;

// Non-finite inputs for the walking and HP bar tables.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(SurvivorFrame, TimersLockReleaseAndTheHeldButton) {
  struct Case {
    const char* name;
    FrameState in;
    // Expected values in order: attack timer, move timer, release of the controller, walk, attack.
    FrameStep out;
  } cases[] = {
      // locked, active, firing, ranged, examining, controller, attack timer, move timer
      {"the level-up lock stops every timer and the button", {true, true, true, true, false, true, 0.5f, 0.5f},
       {0.5f, 0.5f, false, false, false}},
      {"locked with the cooldown run out: still no attack", {true, true, true, true, false, true, 0.0f, 0.0f},
       {0.0f, 0.0f, false, false, false}},
      {"the cooldown runs out this frame: the held button attacks", {false, true, true, false, false, true, 0.05f, 0.0f},
       {-0.05f, 0.0f, false, true, true}},
      {"a cooldown left: no attack yet", {false, true, true, false, false, true, 0.3f, 0.0f},
       {0.2f, 0.0f, false, true, false}},
      {"a cooldown exactly 0 attacks", {false, true, true, false, false, true, 0.0f, 0.0f}, {0.0f, 0.0f, false, true, true}},
      {"a dead survivor's held button does not attack", {false, false, true, true, false, true, 0.0f, 0.0f},
       {0.0f, 0.0f, true, true, false}},
      {"a button not held does not attack", {false, true, false, true, false, true, 0.0f, 0.0f},
       {0.0f, 0.0f, true, true, false}},
      {"the move timer running: no release, even as it runs out", {false, true, false, true, false, true, 0.0f, 0.05f},
       {0.0f, -0.05f, false, true, false}},
      {"a gun and the move timer out: released", {false, true, false, true, false, true, 0.0f, -0.05f},
       {0.0f, -0.05f, true, true, false}},
      {"melee: never released here", {false, true, false, false, false, true, 0.0f, 0.0f}, {0.0f, 0.0f, false, true, false}},
      {"a search keeps its lock", {false, true, false, true, true, true, 0.0f, 0.0f}, {0.0f, 0.0f, false, true, false}},
      {"no controller: nothing to release", {false, true, false, true, false, false, 0.0f, 0.0f},
       {0.0f, 0.0f, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A timer above zero drops by the 0.1 s frame and may end below zero: 0.3 becomes 0.2, 0.05
    // becomes -0.05. One at or below zero stays as it is. The attack looks at the timer after the
    // countdown, so 0.05 attacks in this very frame. The release looks at the move timer before
    // it, so 0.05 has to wait for the next frame.
    const FrameStep step = SurvivorRules::Frame(c.in, 0.1f);
    // Compared with a tolerance, as 0.05f - 0.1f need not round to exactly -0.05f.
    EXPECT_NEAR(step.attackTimer, c.out.attackTimer, 1e-6f);
    EXPECT_NEAR(step.moveTimer, c.out.moveTimer, 1e-6f);
    EXPECT_EQ(step.releaseController, c.out.releaseController);
    // Walking is counted in every unlocked case, even for a dead survivor; only the two locked
    // rows expect false.
    EXPECT_EQ(step.walk, c.out.walk);
    EXPECT_EQ(step.attack, c.out.attack);
  }
}

// The total has to exceed 100 to cause wear, and then restarts at 0 with the excess dropped: 60 +
// 41 = 101 gives wear and 0, not 1.
TEST(SurvivorWalk, BootsWearAbove100UnitsAndTheCountRestarts) {
  struct Case {
    float total, step;
    float newTotal;
    bool wear;
  } cases[] = {
      {0.0f, 100.0f, 100.0f, false},  // exactly 100 does not count
      {60.0f, 40.0f, 100.0f, false},  {100.0f, 0.001f, 0.0f, true}, {60.0f, 41.0f, 0.0f, true},
      {0.0f, 250.0f, 0.0f, true},     // one long step wears once
      {30.0f, 0.0f, 30.0f, false},    {30.0f, kNaN, 30.0f, false},  // no distance: not walked
      {30.0f, kInf, 30.0f, false},    {30.0f, -1.0f, 30.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.total << " + " << c.step);
    // A NaN, infinite or negative step leaves the 30 already walked untouched. Were NaN added, the
    // total would stay NaN, and no later comparison with 100 could succeed.
    const SurvivorRules::Walked w = SurvivorRules::Walk(c.total, c.step);
    EXPECT_FLOAT_EQ(w.total, c.newTotal);
    EXPECT_EQ(w.bootWear, c.wear);
  }
}

// Types 1 to 7 have a kind. The values just outside, 0 and 8, as well as -1 and 99, give an empty
// result rather than a default weapon.
TEST(SurvivorWeapon, KindByGunType) {
  struct Case {
    int gunType;
    const char* weapon;  // null: no kind
    const char* weaponClass;
  } cases[] = {
      {1, "knife", "melee"},      {2, "axe", "melee"},       {3, "pistol", "ranged"}, {4, "rifle", "ranged"},
      {5, "throwing", "ranged"},  {6, "grenade", "ranged"},  {7, "shotgun", "ranged"}, {0, nullptr, nullptr},
      {8, nullptr, nullptr},      {-1, nullptr, nullptr},    {99, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gunType);
    const auto kind = SurvivorRules::KindOfGunType(c.gunType);
    // Asserted first, so that past this point an empty kind means the row expects none, and a
    // filled one has names to compare with.
    ASSERT_EQ(kind.has_value(), c.weapon != nullptr);
    if (!kind) continue;
    EXPECT_EQ(kind->weapon, c.weapon);
    EXPECT_EQ(kind->weaponClass, c.weaponClass);
  }
}

// The share is hp / dictHP * 100, so 45 of 90 gives 50. It is held at zero from below but not
// capped above: 150 of 100 gives 150.
TEST(SurvivorHpBar, ShareOfFullHitPointsAtLeastZero) {
  struct Case {
    float hp, dictHP, percent;
  } cases[] = {
      {50.0f, 100.0f, 50.0f}, {45.0f, 90.0f, 50.0f}, {150.0f, 100.0f, 150.0f}, {0.0f, 100.0f, 0.0f},
      {-5.0f, 100.0f, 0.0f},  {10.0f, 0.0f, 0.0f},   {10.0f, -1.0f, 0.0f},     {kNaN, 100.0f, 0.0f},
      {10.0f, kNaN, 0.0f},    {10.0f, kInf, 0.0f},   {kInf, 100.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hp << " of " << c.dictHP);
    // A full value that is zero, negative or not finite gives 0, as does an hp that is NaN or
    // infinite. A NaN result would fail here, since NaN equals nothing.
    EXPECT_FLOAT_EQ(SurvivorRules::HpPercent(c.hp, c.dictHP), c.percent);
  }
}

}  // namespace

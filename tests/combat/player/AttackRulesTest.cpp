// The plain rules of the survivor's attacks: the bounds, a gun's step with its ammunition and
// the empty weapon's fallback slot.
#include <gtest/gtest.h>

#include "combat/player/AttackRules.hpp"

namespace {

using AttackRules::GunStep;

// The limit itself tells the two measures apart: a distance equal to the reach (1.7 of 1.7) is
// refused, while exactly 1.5 still lies in the circle.
TEST(AttackRules, ReachIsStrictAndThe360CircleInclusive) {
  EXPECT_TRUE(AttackRules::InReach(1.69f, 1.7f));
  EXPECT_FALSE(AttackRules::InReach(1.7f, 1.7f));
  EXPECT_TRUE(AttackRules::In360Circle(1.5f));
  EXPECT_FALSE(AttackRules::In360Circle(1.5001f));
  // The front test takes the offset unnormalised: an object nearer than 0.5 is never in front.
  EXPECT_FALSE(AttackRules::InFront({0, 0, 1}, {0, 0, 0.5f}));
  EXPECT_TRUE(AttackRules::InFront({0, 0, 1}, {0, 0, 0.51f}));
  // The sideways 1.0 takes nothing away: only the 0.6 along the facing direction is held against
  // 0.5.
  EXPECT_TRUE(AttackRules::InFront({0, 0, 1}, {1.0f, 0, 0.6f}));
}

// The total is judged before the clip: at 0 or below the gun is Empty, even with 9 in the clip
// (total -1). Above 0, a clip of 0 asks for Reload (30, 0) and any other clip shoots (29, 9).
TEST(AttackRules, AGunShootsWhileTheClipHoldsBulletsAndReloadsOnAWholeNumberOfClips) {
  struct Case {
    int slot, total, clip;
    GunStep step;
  } cases[] = {
      {9, 30, 0, GunStep::Reload}, {9, 29, 9, GunStep::Shoot}, {9, 1, 1, GunStep::Shoot},
      {9, 0, 0, GunStep::Empty},   {10, -1, 9, GunStep::Empty}, {12, 3, 0, GunStep::Reload},
      {11, 0, 100, GunStep::Shoot},  // the melee slot never runs empty
      {5, 0, 0, GunStep::Empty},
  };
  for (const Case& c : cases) EXPECT_EQ(AttackRules::NextGunStep(c.slot, c.total, c.clip), c.step) << c.slot << " " << c.total;
}

// The chain runs 9, 10, 12, 11, and a slot is left only when the next one is filled; from 12 the
// step to melee has no such condition. With 9 and 10 at 0 and 5 for 12, the rifle therefore ends
// at 12 in one call.
TEST(AttackRules, AnEmptyWeaponFallsBackSlotBySlot) {
  struct Case {
    const char* name;
    // In order: the slot in hand, the ammunition of 9, 10 and 12, then whether 10 and 12 are
    // filled.
    AttackRules::SlotState s;
    int slot;
  } cases[] = {
      {"rifle and pistol empty, bullets for the thrown weapon", {9, 0, 0, 5, true, true}, 12},
      {"rifle, pistol and thrown weapon empty: melee", {9, 0, 0, 0, true, true}, 11},
      {"rifle empty, pistol loaded", {9, 0, 4, 0, true, true}, 10},
      {"rifle empty, no pistol", {9, 0, 0, 0, false, true}, 9},
      {"rifle loaded", {9, 3, 0, 0, true, true}, 9},
      {"pistol empty, nothing in 12", {10, 0, 0, 0, false, false}, 10},
      {"pistol below 0, thrown weapon empty", {10, 0, -2, 0, false, true}, 11},
      {"thrown weapon empty, even without one", {12, 0, 0, 0, false, false}, 11},
      {"thrown weapon loaded", {12, 0, 0, 1, false, true}, 12},
      {"melee stays", {11, 0, 0, 0, true, true}, 11},
  };
  for (const Case& c : cases) EXPECT_EQ(AttackRules::FallbackSlot(c.s), c.slot) << c.name;
}

TEST(AttackRules, SwingStatesAndSounds) {
  EXPECT_EQ(AttackRules::SwingState("hands"), "Hook");
  EXPECT_EQ(AttackRules::SwingState("knife"), "Knife");
  EXPECT_EQ(AttackRules::SwingState("axe"), "Axe");
  EXPECT_TRUE(AttackRules::IsBlade("axe"));
  EXPECT_FALSE(AttackRules::IsBlade("hands"));
  EXPECT_TRUE(AttackRules::IsGun("shotgun"));
  EXPECT_FALSE(AttackRules::IsGun("grenade"));
}

}  // namespace

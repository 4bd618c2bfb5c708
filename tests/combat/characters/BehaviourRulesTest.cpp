// The plain rules of a character's sight, reach, arrival and turning.
#include <gtest/gtest.h>

#include <set>

#include "combat/characters/SightRules.hpp"
#include "engine/core/Random.hpp"

namespace {

using SightRules::Candidate;
using SightRules::Notice;

// Each row passes a distance beside its offset, and the sight limit is checked on the distance:
// the second row keeps the offset {3, 0, 4}, of length 5, and is refused for 5.001 alone. A ranged
// looker ignores facing and the other's weapon, while a melee one accepts weapons 3 and 4 inside
// its field.
TEST(BehaviourRules, WhoIsNoticedAmongCharacters) {
  const glm::vec3 ahead(0, 0, 1);
  struct Case {
    const char* what;
    bool ranged;
    // A cosine, compared strictly. The offset {3, 0, 4} has a cosine of 4 / 5 = 0.8 to the facing,
    // so a field of 0.8 refuses it and 0.7999 accepts it. With -0.5, {1, 0, -0.5} gives about
    // -0.45 and passes, {1, 0, -1} gives about -0.71 and does not.
    float fov;
    Candidate c;
    // IfRayClear leaves the wall test to the caller, because Judge is given numbers and no scene.
    Notice expected;
  } cases[] = {
      {"ranged, exactly at sight", true, -0.5f, {5.0f, {3, 0, 4}, true, false, 0}, Notice::Yes},
      {"ranged, just beyond sight", true, -0.5f, {5.001f, {3, 0, 4}, true, false, 0}, Notice::No},
      {"ranged, behind, unarmed", true, -0.5f, {2.0f, {0, 0, -2}, true, false, 0}, Notice::Yes},
      {"ranged, inactive", true, -0.5f, {2.0f, {0, 0, 2}, false, false, 3}, Notice::No},
      {"ranged, a chest", true, -0.5f, {2.0f, {0, 0, 2}, true, true, 0}, Notice::No},
      {"ranged, on the spot", true, -0.5f, {0.0f, {0, 0, 0}, true, false, 0}, Notice::Yes},
      {"melee, pistol ahead", false, -0.5f, {2.0f, {0, 0, 2}, true, false, 3}, Notice::IfRayClear},
      {"melee, rifle aside", false, -0.5f, {2.0f, {1, 0, -0.5f}, true, false, 4}, Notice::IfRayClear},
      {"melee, rifle behind the field", false, -0.5f, {2.0f, {1, 0, -1}, true, false, 4}, Notice::No},
      {"melee, knife ahead", false, -0.5f, {1.0f, {0, 0, 1}, true, false, 1}, Notice::No},
      {"melee, blunt ahead", false, -0.5f, {1.0f, {0, 0, 1}, true, false, 2}, Notice::No},
      {"melee, unarmed ahead", false, -0.5f, {1.0f, {0, 0, 1}, true, false, 0}, Notice::No},
      {"melee, on the field's edge", false, 0.0f, {2.0f, {2, 0, 0}, true, false, 3}, Notice::No},
      {"melee, on a narrow field's edge", false, 0.8f, {5.0f, {3, 0, 4}, true, false, 3}, Notice::No},
      {"melee, just inside it", false, 0.7999f, {5.0f, {3, 0, 4}, true, false, 3}, Notice::IfRayClear},
      {"melee, on the spot", false, -0.5f, {0.0f, {0, 0, 0}, true, false, 3}, Notice::No},
      {"melee, a chest", false, -0.5f, {1.0f, {0, 0, 1}, true, true, 3}, Notice::No},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SightRules::Judge(c.ranged, ahead, 5.0f, c.fov, c.c), c.expected) << c.what;
}

// Sight and arrival include their limit, reach and chase exclude it. For a chase the offset is
// added to the reach first, so 5.2 against 5.0 and 0.2 is not yet beyond.
TEST(BehaviourRules, BoundsOfReachAndArrival) {
  struct Case {
    const char* what;
    bool got;
    bool expected;
  } cases[] = {
      {"sight at exactly its distance", SightRules::Sees(2.0f, 2.0f), true},
      {"sight beyond", SightRules::Sees(2.0001f, 2.0f), false},
      {"reach at exactly its distance", SightRules::WithinReach(1.5f, 1.5f), false},
      {"reach nearer", SightRules::WithinReach(1.4999f, 1.5f), true},
      {"chase at reach plus offset", SightRules::BeyondReach(5.2f, 5.0f, 0.2f), false},
      {"chase beyond", SightRules::BeyondReach(5.2001f, 5.0f, 0.2f), true},
      {"arrival at 1", SightRules::Arrived({1, 0, 0}, {0, 0, 0}), true},
      {"arrival at 1 with a height between", SightRules::Arrived({0, 7, 1}, {0, -2, 0}), true},
      {"no arrival beyond 1", SightRules::Arrived({0.6f, 0, 0.8001f}, {0, 0, 0}), false},
      {"pistol is ranged", SightRules::IsRanged(3), true},
      {"rifle is ranged", SightRules::IsRanged(4), true},
      {"knife is not", SightRules::IsRanged(1), false},
      {"a friend with a rifle looks", SightRules::LooksAround(1, 4, "idle"), true},
      {"a friend with a knife does not", SightRules::LooksAround(1, 1, "idle"), false},
      {"an unarmed hostile looks", SightRules::LooksAround(2, 0, "idle"), true},
      {"nobody looks while walking", SightRules::LooksAround(2, 3, "moveToWaypoint"), false},
      {"the state is exact", SightRules::LooksAround(2, 3, "Idle"), false},
      {"side 3 does not look", SightRules::LooksAround(3, 3, "idle"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  // STREQ compares the characters; EXPECT_EQ on two char pointers would compare addresses.
  EXPECT_STREQ(SightRules::TargetTag(1), "Enemy");
  EXPECT_STREQ(SightRules::TargetTag(2), "Character");
  EXPECT_STREQ(SightRules::AimState(3), "Pistol");
  EXPECT_STREQ(SightRules::AimState(4), "Rifle");
  EXPECT_STREQ(SightRules::AimState(1), "");
}

TEST(BehaviourRules, TurningDirectionsAndAngles) {
  EXPECT_FALSE(SightRules::TurnsLeft({0, 0, 1}, {1, 0, 0}));  // +x is on the right of +z
  EXPECT_TRUE(SightRules::TurnsLeft({0, 0, 1}, {-1, 0, 0}));
  EXPECT_TRUE(SightRules::TurnsLeft({0, 0, 1}, {-1, 5, 0.1f}));  // heights ignored
  EXPECT_FALSE(SightRules::TurnsLeft({0, 0, 1}, {0, 0, 0}));     // nowhere: right
  // Only direction counts: the target at -3 is three units away and still gives 180.
  EXPECT_NEAR(SightRules::AngleDegrees({0, 0, 1}, {1, 0, 0}), 90.0f, 1e-4f);
  EXPECT_NEAR(SightRules::AngleDegrees({0, 0, 1}, {0, 0, -3}), 180.0f, 1e-3f);
  // Nothing to turn to: no angle, so a turn toward it ends at once.
  EXPECT_EQ(SightRules::AngleDegrees({0, 0, 1}, {0, 0, 0}), 0.0f);
  // NaN equals nothing, itself included, so this passes only when the bad input really ends as 0.
  EXPECT_EQ(SightRules::AngleDegrees({0, 0, 1}, {NAN, 0, 0}), 0.0f);
  EXPECT_EQ(SightRules::SafeNormal({0, 0, 0}), glm::vec3(0.0f));
  // Dividing infinity by an infinite length would give NaN, hence the zero vector here as for a
  // zero input.
  EXPECT_EQ(SightRules::SafeNormal({INFINITY, 0, 0}), glm::vec3(0.0f));
}

TEST(BehaviourRules, DrawsFromToIncludeBothEnds) {
  engine::Random random(7);
  std::set<int> seen;
  // A uniform draw would miss a given one of the five values with a chance of 0.8 to the power
  // 400, and the fixed seed repeats the same run. A draw outside 5 to 9 would fail the set
  // comparison too.
  for (int i = 0; i < 400; ++i) seen.insert(SightRules::FromTo(random, 5, 9));
  EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9}));
  EXPECT_EQ(SightRules::FromTo(random, 3, 3), 3);
}

}  // namespace

// A waypoint's number from its name, and the zone rules that need no scene.
#include <gtest/gtest.h>

#include "level/waypoints/LevelEventEffect.hpp"
#include "level/waypoints/WaypointNumber.hpp"
#include "level/waypoints/ZoneGate.hpp"
#include "level/waypoints/ZoneHeadcount.hpp"

namespace {

// The name may repeat the word, hold a space before the digits or carry a sign, as
// "WaypointWaypoint4" gives 4 and "Waypoint-2" gives -2. Nothing left, text after the digits or a
// value too big for a 32-bit int gives nullopt, not zero.
TEST(WaypointNumber, TheNumberLeftAfterRemovingEveryWaypoint) {
  struct Case {
    const char* name;
    std::optional<int> number;
  } cases[] = {
      {"Waypoint12", 12}, {"Waypoint7", 7}, {"Waypoint 3", 3}, {"WaypointWaypoint4", 4}, {"Waypoint-2", -2},
      {"Waypoint+5", 5},  {"Waypoint", std::nullopt}, {"Gate", std::nullopt}, {"Waypoint3b", std::nullopt},
      {"Waypoint99999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(WaypointNumber::FromName(c.name), c.number) << c.name;
}

TEST(ZoneHeadcount, HeightIsIgnoredTheGroundPlanIsNot) {
  // The box covers -2 to 2 in x and z. Heights 50 and -30 lie far outside its 0 to 2 yet count,
  // while x = 3 and z = 2.5 fall off the plan, leaving three.
  const auto zone = engine::Bounds::FromMinMax({-2, 0, -2}, {2, 2, 2});
  EXPECT_EQ(ZoneHeadcount::Count(zone, 1.0f, {{0, 0, 0}, {1, 50, 1}, {1.9f, -30, -1.9f}, {3, 1, 0}, {0, 1, 2.5f}}), 3);
  EXPECT_EQ(ZoneHeadcount::Count(zone, 1.0f, {}), 0);
}

TEST(ZoneGate, OpensOnTheItemOrAnyDoneTargetAndItsEventEndsWithTheFirst) {
  DictTypes::OnLevelZone zone;
  zone.target_id = "[1, 2]";
  // The returned predicate holds its own copy of ids, so it stays valid after the argument is
  // gone.
  auto done = [](std::vector<int> ids) { return [ids](int t) { return std::find(ids.begin(), ids.end(), t) != ids.end(); }; };
  EXPECT_FALSE(ZoneGate::Opens(zone, false, done({})));
  EXPECT_TRUE(ZoneGate::Opens(zone, true, done({})));
  EXPECT_TRUE(ZoneGate::Opens(zone, false, done({2})));
  // Target 2 is enough to open the gate, but the event waits for target 1, the first in the list.
  EXPECT_FALSE(ZoneGate::EventOver(zone, done({2})));
  EXPECT_TRUE(ZoneGate::EventOver(zone, done({1})));
  zone.target_id = "0";  // no list: its event never ends
  EXPECT_FALSE(ZoneGate::EventOver(zone, done({1})));
  for (int kind : {3, 31, 32}) EXPECT_TRUE(ZoneGate::IsGated(kind));
  for (int kind : {0, 1, 2, 5}) EXPECT_FALSE(ZoneGate::IsGated(kind));
}

TEST(LevelEventEffect, ByKindAndItemsHeld) {
  EXPECT_EQ(EffectOnEntry(31, 1.0f), LevelEventEffect::MakeLootable);
  EXPECT_EQ(EffectOnEntry(31, 0.5f), LevelEventEffect::RaiseZoneEvent);  // a worn piece below one is not one
  EXPECT_EQ(EffectOnEntry(33, 0.0f), LevelEventEffect::MakeLootable);
  EXPECT_EQ(EffectOnEntry(2, 5.0f), LevelEventEffect::None);
}

}  // namespace

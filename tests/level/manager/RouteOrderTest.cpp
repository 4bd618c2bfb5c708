/*
 * Checks how rows of the friendly and the hostile route table become orders of one common shape,
 * and how a single character's order is derived from a route. FromFriendly and FromEnemies set the
 * side and fill in neutral values, ForCharacter works out the delay from an index, and Spawns
 * decides by generation_type. The last test covers the hit points of a hostile.
 */
#include "level/manager/RouteOrder.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "level/manager/SpawnHitPoints.hpp"

namespace {

TEST(RouteOrder, AFriendlyRouteIsSideOneWithoutPatrolCircle) {
  DictTypes::FriendlyRoutes row;
  row.id = 4;
  row.friendly_type = "[3, 3]";
  row.start_zone = 2;
  row.finish_zone = 7;
  row.finish_zone_type = 1;
  row.delay = 3;
  row.generation_type = 2;
  row.speed = 2.5f;
  row.is_waiting = 1;
  row.next_main_scenario = 5;
  row.next_extra_scenario = 6;
  row.animation = "Sad Idle";
  row.is_center = 1;
  row.attack_type = 4;
  const auto order = RouteOrder::FromFriendly(row);
  // The type list is handed on as text, unparsed.
  EXPECT_EQ(order.characterType, "[3, 3]");
  EXPECT_EQ(order.startZone, 2);
  EXPECT_EQ(order.finish_zone, 7);
  EXPECT_EQ(order.delay, 3);
  EXPECT_FLOAT_EQ(order.speed, 2.5f);
  EXPECT_EQ(order.is_waiting, 1);
  EXPECT_EQ(order.next_main_scenario, 5);
  EXPECT_EQ(order.next_extra_scenario, 6);
  EXPECT_EQ(order.animation, "Sad Idle");
  EXPECT_EQ(order.is_center, 1);
  EXPECT_EQ(order.attackType, 4);
  EXPECT_EQ(order.routeType, 1);
  EXPECT_EQ(order.routeID, 4);
  EXPECT_EQ(order.playerSide, 1);
  // A friendly order has no patrol, which is written as zone 0 and circle "0", not as an empty
  // string.
  EXPECT_EQ(order.permanentPatrolZoneID, 0);
  EXPECT_EQ(order.patrolCircle, "0");

  row.animation.reset();  // an absent animation is none
  EXPECT_EQ(RouteOrder::FromFriendly(row).animation, "0");
}

TEST(RouteOrder, AHostileRouteIsSideTwoAndKeepsItsPatrolCircleAndZone) {
  DictTypes::EnemiesRoutes row;
  row.id = 1;
  row.enemy_type = "[1, 1]";
  row.start_zone = 5;
  row.finish_zone = 6;
  row.finish_zone_type = 1;
  row.delay = 2;
  row.generation_type = 2;
  row.speed = 3.5f;
  row.attack_type = 1;
  row.patrol_circle = "Circle1";
  // The patrol zone comes from the caller as the second argument, not from the row.
  const auto order = RouteOrder::FromEnemies(row, 9);
  EXPECT_EQ(order.routeType, 2);
  EXPECT_EQ(order.playerSide, 2);
  // Fields that a friendly row fills come out neutral here, so a hostile order names no next story
  // step.
  EXPECT_EQ(order.is_center, 0);
  EXPECT_EQ(order.animation, "0");
  EXPECT_EQ(order.patrolCircle, "Circle1");
  EXPECT_EQ(order.permanentPatrolZoneID, 9);
  EXPECT_EQ(order.is_waiting, 0);
  EXPECT_EQ(order.next_main_scenario, 0);
  row.patrol_circle.reset();
  EXPECT_EQ(RouteOrder::FromEnemies(row, 0).patrolCircle, "0");
}

TEST(RouteOrder, ACharactersOrderTakesTheDelayTimesItsIndexAndNoAttackType) {
  GameManager::BaseEventData route;
  route.generation_type = 3;
  route.delay = 4;
  route.attackType = 2;
  route.playerSide = 2;
  route.routeType = 2;
  route.routeID = 8;
  route.patrolCircle = "C";
  // A delay of 4 staggers the group: the characters get 0, 4 and 8, and the first one does not
  // wait.
  for (int index : {0, 1, 2}) {
    const auto order = RouteOrder::ForCharacter(route, index);
    EXPECT_EQ(order.delay, 4 * index);
    // The route's attack type 2 is dropped, while side-independent fields such as routeID and
    // patrolCircle are copied.
    EXPECT_EQ(order.attackType, 0);
    EXPECT_EQ(order.routeType, 2);
    EXPECT_EQ(order.routeID, 8);
    EXPECT_EQ(order.generation_type, 3);
    EXPECT_EQ(order.patrolCircle, "C");
  }
}

TEST(RouteOrder, AHugeDelayTimesTheIndexIsClampedNotOverflowed) {
  GameManager::BaseEventData route;
  // Three times the largest int does not fit an int, and signed overflow is undefined in C++, so
  // the product has to be limited to the range. Index 1 shows that the limit itself still passes
  // unchanged.
  route.delay = std::numeric_limits<int>::max();
  EXPECT_EQ(RouteOrder::ForCharacter(route, 0).delay, 0);
  EXPECT_EQ(RouteOrder::ForCharacter(route, 1).delay, std::numeric_limits<int>::max());
  EXPECT_EQ(RouteOrder::ForCharacter(route, 3).delay, std::numeric_limits<int>::max());
  // The lower end is limited in the same way: twice the smallest int stays the smallest int.
  route.delay = std::numeric_limits<int>::min();
  EXPECT_EQ(RouteOrder::ForCharacter(route, 2).delay, std::numeric_limits<int>::min());
}

TEST(RouteOrder, OnlyWalkingAndSleepingRoutesSpawn) {
  // Includes the neighbours 1 and 4 as well as 0 and a negative value, so a check such as "2 or
  // more" would fail.
  for (int type : {-1, 0, 1, 2, 3, 4}) {
    GameManager::EventData order;
    order.generation_type = type;
    EXPECT_EQ(RouteOrder::Spawns(order), type == 2 || type == 3) << type;
  }
}

TEST(SpawnHitPoints, AHostileGainsTheMultiplierTimesItsLevel) {
  // The gain is multiplier times base times level, added to the base: 100 + 0.1 * 100 * 1 = 110,
  // so level 1 already gains.
  EXPECT_FLOAT_EQ(HostileHitPoints(100, 0.1f, 1), 110.0f);
  EXPECT_FLOAT_EQ(HostileHitPoints(100, 0.1f, 5), 150.0f);
  // Gives 35 + 10.5 = 45.5; a result cut to a whole number would fail.
  EXPECT_FLOAT_EQ(HostileHitPoints(35, 0.1f, 3), 35.0f + 0.1f * 35.0f * 3.0f);  // in float, not rounded
  EXPECT_FLOAT_EQ(HostileHitPoints(100, 0.0f, 9), 100.0f);
}

}  // namespace

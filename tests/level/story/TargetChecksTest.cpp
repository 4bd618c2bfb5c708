// One check per kind of target, on plain rows: which kinds a game event moves, how far, and
// when the row is done.
#include <gtest/gtest.h>

#include "level/story/KillTally.hpp"
#include "level/story/TargetChecks.hpp"
#include "level/story/TargetType.hpp"

namespace {

// Builds the static side of a target, the goal that a progress row is checked against. The item
// fields serve several kinds: itemId also carries a building's id, and itemNumber a sum of money
// or a number of trees. The scene and finish zone are not covered, so tests of places set them
// afterwards.
DictTypes::Targets Target(int kind, int itemId = 0, int itemNumber = 0, const char* enemies = "0", int enemyNumber = 0) {
  DictTypes::Targets t;
  t.id = 7;
  t.target_type = kind;
  t.item_id = itemId;
  t.item_number = itemNumber;
  t.enemy_type = enemies;
  t.enemy_number = enemyNumber;
  return t;
}

TEST(KillTally, FirstKillAppendsLaterKillsCount) {
  // Absent columns are the state of a row that has not counted a kill yet.
  KillTally tally(std::nullopt, std::nullopt);
  tally.Count(5);
  EXPECT_EQ(tally.IdsJSON(), "[5]");
  EXPECT_EQ(tally.NumbersJSON(), "[1]");
  tally.Count(5);
  tally.Count(7);
  // The two lists run in parallel: the number at a position belongs to the id at the same
  // position. Type 5 died twice and type 7 once, so the total is 3.
  EXPECT_EQ(tally.IdsJSON(), "[5,7]");
  EXPECT_EQ(tally.NumbersJSON(), "[2,1]");
  EXPECT_EQ(tally.Total(), 3);
}

TEST(KillTally, BadListsReadAsEmptyOrPaddedWithZero) {
  // Each case counts one kill of type 5 on top of the stored text. Unreadable ids with "[3]"
  // become id 0 with 3 kills, then 5 is appended with 1, which makes a total of 4. For "[5, 7]"
  // with "[2]" the missing number becomes 0, and the kill raises 2 to 3.
  struct Case {
    const char* ids;
    const char* numbers;
    const char* idsAfter;
    const char* numbersAfter;
    int total;
  } cases[] = {
      {"not json", "[3]", "[0,5]", "[3,1]", 4},  // ids unreadable: the count already made is kept
      {"[5, 7]", "[2]", "[5,7]", "[3,0]", 3},    // numbers short: padded with 0
      {"[5]", "{}", "[5]", "[1]", 1},            // numbers not a list
      {"0", "0", "[5]", "[1]", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ids) + " / " + c.numbers);
    KillTally tally(std::string(c.ids), std::string(c.numbers));
    tally.Count(5);
    EXPECT_EQ(tally.IdsJSON(), c.idsAfter);
    EXPECT_EQ(tally.NumbersJSON(), c.numbersAfter);
    EXPECT_EQ(tally.Total(), c.total);
  }
}

TEST(TargetChecks, KillCountsListedTypesUntilTheNumberIsReached) {
  // The goal of 2 is a sum over both listed types, not 2 of each.
  const auto target = Target(TargetType::KillEnemies, 0, 0, "[5, 7]", 2);
  MetricsTypes::Targets row;
  EXPECT_EQ(TargetChecks::AtKill(row, target, 9), TargetStep::Unchanged);
  // A type that is not listed leaves the row untouched; not even an empty list is written.
  EXPECT_FALSE(row.enemies_id.has_value());
  EXPECT_EQ(TargetChecks::AtKill(row, target, 0), TargetStep::Unchanged);
  EXPECT_EQ(TargetChecks::AtKill(row, target, 7), TargetStep::Advanced);
  EXPECT_EQ(row.enemies_total, 1);
  EXPECT_EQ(row.completed, 0);
  // One kill of 7 and one of 5 add up to 2, which meets the goal.
  EXPECT_EQ(TargetChecks::AtKill(row, target, 5), TargetStep::Completed);
  // Ids stand in the order of their first kill, not in the order in which the target lists them.
  EXPECT_EQ(row.enemies_id, "[7,5]");
  EXPECT_EQ(row.enemies_number, "[1,1]");
  EXPECT_EQ(row.enemies_total, 2);
  EXPECT_EQ(row.completed, 1);
  // Another kind listing the type is not a kill target.
  MetricsTypes::Targets other;
  EXPECT_EQ(TargetChecks::AtKill(other, Target(TargetType::FindItem, 0, 0, "[5]", 1), 5), TargetStep::Unchanged);
}

// Each kind with the event that moves it: which kinds answer, the progress, and when done.
TEST(TargetChecks, EachKindAdvancesOnlyOnItsOwnEvent) {
  // Names the check to call, apart from the target's kind, so that a case can also pair a kind
  // with an event that must not move it.
  enum class Ev { Find, Earn, Experience, Wood, Building, Zone };
  struct Case {
    const char* name;
    int kind;
    int itemId;
    int itemNumber;
    int storedNumber;  // item_number before
    Ev event;
    int value;  // item id, amount, level, percent or pieces held
    TargetStep step;
    // What the row holds afterwards depends on the kind. Money, trees and building percent add up:
    // 60 + 30 gives 90. Money is not cut at the goal, so 300 + 250 stays 550 for a goal of 500. A
    // level replaces the stored number, and a zone delivery adds a single piece even when 3 are
    // held and 5 are asked for.
    int numberAfter;
  } cases[] = {
      {"find item: one piece", TargetType::FindItem, 21, 3, 1, Ev::Find, 21, TargetStep::Advanced, 2},
      {"find item: the last piece", TargetType::FindItem, 21, 3, 2, Ev::Find, 21, TargetStep::Completed, 3},
      {"find item: another item", TargetType::FindItem, 21, 3, 0, Ev::Find, 22, TargetStep::Unchanged, 0},
      {"bring to building counts as find", TargetType::BringItemToBuilding, 21, 1, 0, Ev::Find, 21, TargetStep::Completed, 1},
      {"bring to character never counts pickups", TargetType::BringItemToCharacter, 21, 1, 0, Ev::Find, 21, TargetStep::Unchanged, 0},
      {"earn: 250 added", TargetType::EarnMoney, 0, 500, 100, Ev::Earn, 250, TargetStep::Advanced, 350},
      {"earn: reaching the sum", TargetType::EarnMoney, 0, 500, 300, Ev::Earn, 250, TargetStep::Completed, 550},
      {"earn: spending never counts", TargetType::EarnMoney, 0, 500, 100, Ev::Earn, -50, TargetStep::Unchanged, 100},
      {"earn: a kill target ignores money", TargetType::KillEnemies, 0, 500, 0, Ev::Earn, 250, TargetStep::Unchanged, 0},
      {"level: first change completes", TargetType::GainExperience, 0, 900, 0, Ev::Experience, 4, TargetStep::Completed, 4},
      {"level: shown experience plays no part", TargetType::GainExperience, 0, 1, 0, Ev::Experience, 2, TargetStep::Completed, 2},
      {"level: below the stored level", TargetType::GainExperience, 0, 0, 5, Ev::Experience, 4, TargetStep::Unchanged, 5},
      {"wood: one tree", TargetType::CutTrees, 0, 3, 1, Ev::Wood, 1, TargetStep::Advanced, 2},
      {"wood: the last tree", TargetType::CutTrees, 0, 3, 2, Ev::Wood, 1, TargetStep::Completed, 3},
      {"building: its own building", TargetType::RestoreBuilding, 4, 0, 60, Ev::Building, 30, TargetStep::Advanced, 90},
      {"building: at 100", TargetType::RestoreBuilding, 4, 0, 60, Ev::Building, 40, TargetStep::Completed, 100},
      {"zone: one piece held completes", TargetType::BringItemToZone, 92, 5, 0, Ev::Zone, 3, TargetStep::Completed, 1},
      {"zone: nothing held", TargetType::BringItemToZone, 92, 1, 0, Ev::Zone, 0, TargetStep::Unchanged, 0},
      {"zone: hand-over kinds never here", TargetType::BringItemToCharacter, 92, 1, 0, Ev::Zone, 3, TargetStep::Unchanged, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto target = Target(c.kind, c.itemId, c.itemNumber);
    MetricsTypes::Targets row;
    row.item_id = c.itemId;
    row.item_number = c.storedNumber;
    TargetStep step{};
    switch (c.event) {
      case Ev::Find: step = TargetChecks::AtFind(row, target, c.value); break;
      case Ev::Earn: step = TargetChecks::AtEarn(row, target, c.value); break;
      case Ev::Experience: step = TargetChecks::AtExperience(row, target, c.value); break;
      case Ev::Wood: step = TargetChecks::AtWood(row, target, c.value); break;
      // Passes the target's own building id, so the table covers matching buildings only; a
      // different building is checked after the loop.
      case Ev::Building: step = TargetChecks::AtBuilding(row, target, c.itemId, c.value); break;
      // AtZone gets the amount held but no item id, so the caller must already have looked up the
      // amount of the target's item.
      case Ev::Zone: step = TargetChecks::AtZone(row, target, static_cast<float>(c.value)); break;
    }
    EXPECT_EQ(step, c.step);
    EXPECT_EQ(row.item_number, c.numberAfter);
    // The check sets the completed flag itself, and it must agree with the returned step: 1 for
    // Completed, 0 for Advanced and Unchanged.
    EXPECT_EQ(row.completed, c.step == TargetStep::Completed ? 1 : 0);
  }
  // A building target moves only for its own building.
  MetricsTypes::Targets row;
  EXPECT_EQ(TargetChecks::AtBuilding(row, Target(TargetType::RestoreBuilding, 4), 5, 50), TargetStep::Unchanged);
}

// ReachesWaypoint needs three things at once: a kind that is tied to a place, the finish zone's
// number and the scene's name. It reads the static target alone and returns a plain answer, so no
// progress row is involved.
TEST(TargetChecks, PlaceTargetsAreReachedAtTheirWaypointInTheirScene) {
  struct Case {
    int kind;
    int waypoint;
    const char* scene;
    bool reached;
  } cases[] = {
      {TargetType::ReachPlace, 3, "Location1", true},
      {TargetType::ReachPinnedPlace, 3, "Location1", true},
      {TargetType::FindCharacter, 3, "Location1", true},
      {TargetType::ReachPlace, 4, "Location1", false},
      {TargetType::ReachPlace, 3, "Base", false},  // same number, another scene
      {TargetType::KillEnemies, 3, "Location1", false},
  };
  for (const auto& c : cases) {
    DictTypes::Targets t = Target(c.kind);
    t.finish_zone = 3;
    t.location_name = "Location1";
    EXPECT_EQ(TargetChecks::ReachesWaypoint(t, c.waypoint, c.scene), c.reached) << c.kind << " " << c.waypoint << c.scene;
  }
}

}  // namespace

#include "foundation/utils/JSONListInt.hpp"
#include "level/story/IdList.hpp"

namespace {

// The quick reader gives what the game's JSON list reader gives, for every shape a column holds.
TEST(IdList, ReadsAsTheGameJsonListReaderDoes) {
  // Covers stray spaces, fractions, exponents, quoted numbers, a trailing comma, text after the
  // list, nested lists and a number too large for a 32-bit int. The expected values are not
  // spelled out: the general reader is the reference, so a change in either reader that makes them
  // differ fails here.
  for (const char* text : {"[5, 7]", "[]", " [ 1 ,2,3 ] ", "0", "", "[5.9, -2]", "[1e2]", "[\"4\"]", "[1,]", "[1] x",
                           "{}", "[12345678901]", "[-0]", "[[1, 2]]", "5", "[007]", "not json"}) {
    const Utils::JSONList::Int general{std::optional<std::string_view>(text)};
    EXPECT_EQ(IdList::Parse(std::string(text)), std::vector<int>(general.begin(), general.end())) << text;
  }
  // An absent column is an empty list too, not an error.
  EXPECT_TRUE(IdList::Parse(std::nullopt).empty());
  // Lists are written without spaces, though they may be read with them, and an empty list is
  // written as "[]", not "0".
  EXPECT_EQ(IdList::ToJSON({5, 7}), "[5,7]");
  EXPECT_EQ(IdList::ToJSON({}), "[]");
}

}  // namespace

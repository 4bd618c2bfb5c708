// The restart chosen in the game-over window: the taken items back in their old placements or
// lost, the base and its scene (base 1's when the base has none), the raid's end, a write
// refused part-way (nothing half-added, the choice still open), and the raid summary's length
// through the base gate's clamp.
#include <gtest/gtest.h>

#include <climits>

#include "tests/support/combat/DeathTest.hpp"

namespace {

using combat_test::DeathWorld;
namespace items = combat_test::items;
namespace loot = combat_test::death_items;
using Row = std::tuple<int, std::string, int>;
using Rows = std::vector<Row>;
using Choice = GameOverEvent::Status;

class PlayerRestart : public combat_test::DeathTest {
 protected:
  // A survivor in "Location1" with food, materials in slot 7 and worn items, dead.
  DeathWorld& Dead(const std::string& dictionarySql = "") {
    DeathWorld& d = Fresh(dictionarySql);
    d.s.Wear(loot::Meat, 0);
    d.s.Wear(items::Cap, 1);
    d.s.w.pw.AddRow(loot::Planks, "2.5", 0);
    d.s.Wear(loot::Tarp, 7);
    d.s.Wear(items::Rifle, 9);
    d.s.w.Progress().SetVariable("current_base", 1);
    d.Survivor();
    d.Die();
    d.s.w.Run().previousScene = "Street";
    d.heard.clear();
    return d;
  }
};

TEST_F(PlayerRestart, WithAmmoAddsEveryTakenItemBackWhereItWas) {
  DeathWorld& d = Dead();
  ASSERT_EQ(d.StoredRows(), (Rows{{items::Cap, "1", 1}, {items::Rifle, "1", 9}}));
  d.Choose(Choice::RestartWithAmmo);
  EXPECT_EQ(d.StoredRows(),
            (Rows{{items::Cap, "1", 1}, {items::Rifle, "1", 9}, {loot::Meat, "1", 0}, {loot::Planks, "2.5", 0}, {loot::Tarp, "1", 7}}));
  // New rows of the store: the taken list itself stays as it was.
  for (const auto& r : *d.survivor->lootDropWithPlacementForOrlend) EXPECT_EQ(r->id, 0);
  EXPECT_EQ(d.s.w.Run().previousScene, "");
  EXPECT_EQ(d.Loading(), "Base");
  // The listener is gone: a second choice in this scene adds nothing.
  d.Choose(Choice::RestartWithAmmo);
  EXPECT_EQ(d.StoredRows().size(), 5u);
}

TEST_F(PlayerRestart, RestartAddsNothingAndEndsTheRaid) {
  DeathWorld& d = Dead();
  d.s.w.Run().playerOnRaid = true;
  d.Choose(Choice::Restart);
  EXPECT_EQ(d.StoredRows(), (Rows{{items::Cap, "1", 1}, {items::Rifle, "1", 9}}));
  EXPECT_FALSE(d.s.w.Run().playerOnRaid);
  EXPECT_EQ(d.s.w.Run().previousScene, "");
  EXPECT_EQ(d.Loading(), "Base");
}

// The next scene's start ends a raid still marked: after RestartWithAmmo only.
TEST_F(PlayerRestart, TheRaidEndsWithItsSummaryOnlyWhenTheItemsCameBack) {
  struct Case {
    Choice choice;
    bool onRaid;
    int raidEnded;
  } cases[] = {{Choice::RestartWithAmmo, true, 1}, {Choice::RestartWithAmmo, false, 0}, {Choice::Restart, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.choice) + std::string(c.onRaid ? " on a raid" : ""));
    DeathWorld& d = Dead();
    d.s.w.Run().playerOnRaid = c.onRaid;
    d.s.w.Run().raidStartTime = 1'800'000'000 - 40;
    d.Choose(c.choice);
    d.survivor->UpdateRaidStatsAfterRestart();  // what the next scene's start runs last
    EXPECT_EQ(d.s.w.Count(HeroEvent::Status::RaidEnded), c.raidEnded);
    EXPECT_FALSE(d.s.w.Run().playerOnRaid);
  }
}

// The base the restart returns to, and the scene it loads. A base without a start zone loads
// base 1's scene instead of leaving the survivor dead where it fell; with none for base 1
// either, nothing is loaded, logged.
TEST_F(PlayerRestart, TheBaseAndItsScene) {
  struct Case {
    const char* name;
    double currentBase;
    const char* dictionarySql;
    double storedBase;
    const char* scene;  // "" none
    const char* logged;
  } cases[] = {
      {"no base yet", 0, "", 1, "Base", nullptr},
      {"base 1", 1, "", 1, "Base", nullptr},
      {"base 2", 2, "", 2, "Base2", nullptr},
      {"a fraction of base 2", 2.7, "", 2.7, "Base2", nullptr},
      {"a base without a start zone", 3, "", 3, "Base", "base 3 has no start zone; loading base 1's scene"},
      {"no start zone for base 1 either", 3, "DELETE FROM StartZones WHERE BaseId = 1;", 3, "",
       "no start zone of base 3 or base 1; no scene is loaded"},
      {"the first row of the base", 2, "INSERT INTO StartZones (id, Scene_name, BaseId) VALUES (3, 'Base', 2);", 2,
       "Base2", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture caseLog;
    DeathWorld& d = Dead(c.dictionarySql);
    d.s.w.Progress().SetVariable("current_base", c.currentBase);
    d.Choose(Choice::RestartWithAmmo);
    EXPECT_EQ(d.Stored("current_base").first, c.storedBase);
    EXPECT_EQ(d.Loading(), c.scene);
    EXPECT_EQ(Problems(caseLog), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_TRUE(caseLog.Contains(c.logged));
      ++expectedProblems;
    }
  }
}

// Heard only by the living survivor after its delayed start; an unknown choice is refused and
// leaves the choice open.
TEST_F(PlayerRestart, OnlyTheStartedSurvivorHearsTheChoice) {
  DeathWorld& d = Fresh();
  d.s.w.pw.AddRow(loot::Meat, "1", 0);
  PlayerManager* p = d.s.AddSurvivor();
  p->lootDropWithPlacementForOrlend = combat_test::Loot({{loot::Bandage, 0}});
  d.Choose(Choice::RestartWithAmmo);  // before the start
  EXPECT_EQ(d.Loading(), "");
  d.s.Start();
  auto odd = std::make_shared<GameOverEvent>();
  odd->status = static_cast<Choice>(7);
  d.s.w.Bus().Invoke(odd);
  EXPECT_EQ(d.Loading(), "");
  EXPECT_TRUE(log.Contains("RESTART REFUSED: unknown game-over choice 7"));
  expectedProblems = 1;
  d.Choose(Choice::RestartWithAmmo);
  EXPECT_EQ(d.StoredRows(), (Rows{{loot::Meat, "1", 0}, {loot::Bandage, "1", 0}}));
  EXPECT_EQ(d.Loading(), "Base");
}

// A write refused part-way: nothing half-added, the run state as before, no scene loaded, no
// event sent; the choice stays open, and once the file takes writes again it is made once.
TEST_F(PlayerRestart, ARefusedWriteLeavesFileAndMemoryAsBefore) {
  struct Case {
    const char* name;
    Choice choice;
    const char* when;
    std::size_t rowsAfter;  // once allowed
  } cases[] = {
      {"the second row back", Choice::RestartWithAmmo, "BEFORE INSERT ON Inventory WHEN NEW.item_id = 83", 5},
      {"the base after the rows", Choice::RestartWithAmmo, "BEFORE UPDATE ON Variables WHEN NEW.name = 'current_base'", 5},
      {"the base of a restart", Choice::Restart, "BEFORE UPDATE ON Variables WHEN NEW.name = 'current_base'", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture caseLog;
    DeathWorld& d = Dead();
    d.s.w.Progress().SetVariable("current_base", 0);
    d.s.w.Run().playerOnRaid = true;
    const Rows rows = d.StoredRows();
    const auto cached = d.s.w.Progress().GetTableData<MetricsTypes::Inventory>();
    d.Refuse(c.when);
    d.Choose(c.choice);
    EXPECT_EQ(d.StoredRows(), rows);
    EXPECT_EQ(d.s.w.Progress().GetTableData<MetricsTypes::Inventory>(), cached);
    EXPECT_EQ(d.Stored("current_base").first, 0);
    EXPECT_EQ(d.s.w.Run().previousScene, "Street");
    EXPECT_TRUE(d.s.w.Run().playerOnRaid);
    EXPECT_EQ(d.Loading(), "");
    EXPECT_EQ(d.Events(), std::vector<std::string>{EnumName(c.choice)});
    EXPECT_EQ(Problems(caseLog), 1u);
    EXPECT_TRUE(caseLog.Contains("RESTART NOT STORED"));
    ++expectedProblems;

    d.Allow();
    d.Choose(c.choice);
    EXPECT_EQ(d.StoredRows().size(), c.rowsAfter);
    EXPECT_EQ(d.Stored("current_base").first, 1);
    EXPECT_EQ(d.Loading(), "Base");
  }
}

// The summary's length goes through the base gate's clamp: a clock gap past the int range is
// not a short raid.
TEST_F(PlayerRestart, TheRaidSummaryClampsAbsurdClockGaps) {
  struct Case {
    std::int64_t start;  // now is 1'800'000'000
    int raidTime;
  } cases[] = {
      {1'800'000'000 - 95, 95},
      {1'800'000'000 - (std::int64_t{1} << 32) - 5, INT_MAX},
      {1'800'000'000 + (std::int64_t{1} << 32) + 5, INT_MIN},
  };
  DeathWorld& d = Fresh();
  PlayerManager* p = d.Survivor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    d.s.w.hero.clear();
    d.s.w.Run().playerOnRaid = true;
    d.s.w.Run().raidStartTime = c.start;
    p->UpdateRaidStatsAfterRestart();
    ASSERT_EQ(d.s.w.hero.size(), 1u);
    EXPECT_EQ(d.s.w.hero[0]->raidTime, c.raidTime);
  }
}

}  // namespace

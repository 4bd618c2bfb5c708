// The survivor's death in stepped frames: its order as the listeners hear it, the items it takes
// (backpack kinds wherever placed, never a permanent one, never a row the static data lacks),
// the body's record, the lock the equipment refresh releases, and a write refused part-way: the
// file as before, memory as before, no event of the store work delivered.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "combat/player/DeathRules.hpp"
#include "tests/support/combat/DeathTest.hpp"

namespace {

using combat_test::DeathWorld;
namespace items = combat_test::items;
namespace loot = combat_test::death_items;
using Row = std::tuple<int, std::string, int>;
using Rows = std::vector<Row>;

class PlayerDeath : public combat_test::DeathTest {
 protected:
  // Food, medicine and materials in the backpack, a place-type-7 item in its slot, an unworn
  // jacket; a cap and a rifle worn.
  static void HelmetAndRifle(DeathWorld& d) {
    d.s.Wear(loot::Meat, 0);
    d.s.Wear(items::Cap, 1);
    d.s.Wear(loot::Bandage, 0);
    d.s.Wear(items::Rifle, 9);
    d.s.w.pw.AddRow(loot::Planks, "3.75", 0);
    d.s.Wear(loot::Tarp, 7);
    d.s.Wear(items::Jacket, 0);
  }
};

// isActive first, "Die" and the lock, Died while the survivor still holds everything, then the
// store work's events after its commit, then the body marked; once only.
TEST_F(PlayerDeath, FollowsTheOrderOfTheDeathStep) {
  DeathWorld& d = Fresh();
  HelmetAndRifle(d);
  PlayerManager* p = d.Survivor();
  d.Die();

  ASSERT_FALSE(d.heard.empty());
  const combat_test::Heard& died = d.heard.front();
  EXPECT_EQ(died.event, "Died");
  EXPECT_FALSE(died.active);
  EXPECT_LE(died.hp, 0.0f);
  EXPECT_EQ(died.rows, 7u);  // nothing taken yet
  EXPECT_EQ(died.tag, "Player");
  EXPECT_TRUE(died.locked);
  // The vitals of the next life, twice, each asking for the equipment refresh; by then the
  // rows are taken and the body is not yet marked.
  EXPECT_EQ(d.Events(), (std::vector<std::string>{"Died", "DressingEvent", "Profile", "DressingEvent", "Profile"}));
  for (std::size_t i = 1; i < d.heard.size(); ++i) {
    EXPECT_EQ(d.heard[i].rows, 3u) << i;
    EXPECT_EQ(d.heard[i].tag, "Player") << i;
  }
  EXPECT_EQ(p->gameObject().tag(), "DeadEnemyWithLoot");
  EXPECT_FALSE(p->isActive);
  EXPECT_EQ(p->hp, d.s.Data().healthMax);  // the refresh took the full health
  d.s.Frames(1, 0.01f);
  EXPECT_TRUE(p->animator->GetNextAnimatorStateInfo(0).IsName("Die"));
  d.s.Frames(20, 0.25f);
  EXPECT_EQ(d.s.w.Count(HeroEvent::Status::Died), 1);
}

// The backpack kinds go wherever they were placed; the cap, the rifle and the unworn jacket
// stay. The record holds the position only.
TEST_F(PlayerDeath, TakesTheBackpackKindsAndKeepsWhatIsWornAndHeld) {
  DeathWorld& d = Fresh();
  HelmetAndRifle(d);
  d.Survivor(glm::vec3(4.0f, 0.5f, -2.0f));
  d.Die();
  EXPECT_EQ(d.StoredRows(), (Rows{{items::Cap, "1", 1}, {items::Rifle, "1", 9}, {items::Jacket, "1", 0}}));
  EXPECT_EQ(d.Taken(), (Rows{{loot::Meat, "1", 0}, {loot::Bandage, "1", 0}, {loot::Planks, "3.75", 0}, {loot::Tarp, "1", 7}}));
  for (const auto& r : *d.survivor->lootDropWithPlacementForOrlend) EXPECT_EQ(r->id, 0);
  // The item lists stay empty: RestartWithAmmo gives the items back.
  EXPECT_EQ(nlohmann::json::parse(d.Stored("player_corpse_position").second),
            nlohmann::json::parse(R"({"pos": [4.0, 0.5, -2.0], "lootDropItems": [], "lootDropItemsCount": []})"));
  EXPECT_EQ(d.Stored("player_corpse_scene").second, "Location1");
  const PlayerData& data = d.s.Data();
  EXPECT_EQ(data.health, data.healthMax);
  EXPECT_EQ(d.Stored("health").first, data.healthMax);
  EXPECT_EQ(d.Stored("food").first, data.foodMax);
  EXPECT_EQ(d.Stored("oxygen").first, data.oxygenMax);
}

TEST_F(PlayerDeath, APermanentItemIsNeverTaken) {
  DeathWorld& d = Fresh();
  for (int placement : {0, 5, 7}) d.s.w.pw.AddRow(loot::OldMap, "1", placement);
  d.s.Wear(loot::Charm, 7);
  d.Survivor();
  d.Die();
  EXPECT_TRUE(d.Taken().empty());
  EXPECT_EQ(d.StoredRows(), (Rows{{loot::OldMap, "1", 0}, {loot::OldMap, "1", 5}, {loot::OldMap, "1", 7}, {loot::Charm, "1", 7}}));
}

// A row whose item the static data lacks is nobody's to take: it stays, logged; the rest goes.
TEST_F(PlayerDeath, ARowWithoutAStaticItemStaysLogged) {
  DeathWorld& d = Fresh();
  d.s.Wear(loot::Meat, 0);
  d.s.w.pw.AddRow(loot::Unknown, "1", 0);
  d.s.Wear(loot::Planks, 0);
  d.Survivor();
  expectedProblems = 2;  // the player state's own word on the row, and the death's
  d.Die();
  EXPECT_EQ(d.StoredRows(), (Rows{{loot::Unknown, "1", 0}}));
  EXPECT_EQ(d.Taken(), (Rows{{loot::Meat, "1", 0}, {loot::Planks, "1", 0}}));
  EXPECT_TRUE(log.Contains("holds item 9999, which has no static row; kept at death"));
  EXPECT_EQ(d.Stored("player_corpse_scene").second, "Location1");
}

// The equipment refresh at the end of the store work lets the body move again, except while a
// search holds it.
TEST_F(PlayerDeath, TheRefreshReleasesTheLockUnlessASearchRuns) {
  for (bool searching : {false, true}) {
    SCOPED_TRACE(searching);
    DeathWorld& w = Fresh();
    PlayerManager* p = w.Survivor();
    p->examiningBody = searching;
    w.Die();
    const engine::ThirdPersonController* c = p->playerController.Get();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->lockMovement, searching);
    EXPECT_EQ(c->enabled(), !searching);
  }
}

// A write refused part-way through the store work: the file holds everything as before, memory
// agrees with it, nothing sent inside the transaction reaches a listener, and the survivor stays
// dead, once.
TEST_F(PlayerDeath, ARefusedWriteLeavesFileAndMemoryAsBefore) {
  struct Case {
    const char* name;
    const char* when;
  } cases[] = {
      {"the second delete", "BEFORE DELETE ON Inventory WHEN OLD.item_id = 22"},
      {"the corpse's scene", "BEFORE UPDATE ON Variables WHEN NEW.name = 'player_corpse_scene'"},
      {"the first vitals", "BEFORE UPDATE ON Variables WHEN NEW.name = 'oxygen'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture caseLog;
    DeathWorld& w = Fresh();
    w.s.Wear(loot::Meat, 0);
    w.s.Wear(items::Cap, 1);
    w.s.Wear(loot::Bandage, 0);
    w.s.Wear(loot::Planks, 0);
    PlayerManager* p = w.Survivor();
    p->lootDropWithPlacementForOrlend->push_back(combat_test::Loot({{loot::Meat, 0}})->front());  // an earlier list
    w.s.w.Progress().SetVariable("player_corpse_scene", std::string("Street"));
    w.s.w.Progress().SetVariable("player_corpse_position", std::string("old"));
    w.Kill();
    PlayerData& data = w.s.Data();
    data.oxygen = 3;
    data.food = 12;
    const Rows rows = w.StoredRows();
    const auto cached = w.s.w.Progress().GetTableData<MetricsTypes::Inventory>();
    const auto vitals = std::make_tuple(data.health, data.food, data.oxygen, data.healthMax, data.foodMax, data.level, data.expMax);
    const auto health = w.Stored("health"), food = w.Stored("food"), oxygen = w.Stored("oxygen");
    w.Refuse(c.when);

    w.s.Frames(1, 0.01f);
    EXPECT_EQ(w.StoredRows(), rows);
    EXPECT_EQ(w.Stored("player_corpse_scene").second, "Street");
    EXPECT_EQ(w.Stored("player_corpse_position").second, "old");
    EXPECT_EQ(w.Stored("health"), health);
    EXPECT_EQ(w.Stored("food"), food);
    EXPECT_EQ(w.Stored("oxygen"), oxygen);
    EXPECT_EQ(w.s.w.Progress().GetTableData<MetricsTypes::Inventory>(), cached);
    EXPECT_EQ(w.s.w.Progress().GetVariable("player_corpse_scene").text, "Street");
    EXPECT_EQ(std::make_tuple(data.health, data.food, data.oxygen, data.healthMax, data.foodMax, data.level, data.expMax),
              vitals);
    EXPECT_EQ(w.Taken(), (Rows{{loot::Meat, "1", 0}}));
    EXPECT_EQ(w.Events(), std::vector<std::string>{"Died"});
    EXPECT_EQ(Problems(caseLog), 1u);
    EXPECT_TRUE(caseLog.Contains("PLAYER DEATH NOT STORED"));
    EXPECT_FALSE(p->isActive);
    w.Allow();
    w.s.Frames(8, 0.25f);
    EXPECT_EQ(w.Events(), std::vector<std::string>{"Died"});
  }
  expectedProblems = std::size(cases);
}

}  // namespace

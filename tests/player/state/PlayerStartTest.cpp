// The start of the player state: the stored values, the first run once and only once, and the
// saves of vitals and ammunition.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/support/player/PlayerWorld.hpp"

namespace {

using player_test::Counts;
using player_test::PlayerWorld;

const std::vector<int> kStartingItems{77, 9, 1, 21, 79, 80, 81, 82, 83, 84, 76, 19, 45, 22, 30, 75, 78};

std::vector<int> ItemIds(const std::vector<std::shared_ptr<MetricsTypes::Inventory>>& rows) {
  std::vector<int> out;
  for (const auto& r : rows) out.push_back(r->item_id);
  return out;
}

TEST(PlayerStart, FirstRunSeedsTheSurvivorOnce) {
  PlayerWorld w;
  engine::LogCapture log;
  w.Boot(false);
  w.Start();

  const auto rows = w.Rows();
  EXPECT_EQ(ItemIds(rows), kStartingItems);
  EXPECT_EQ(Counts(rows), std::vector<std::string>(kStartingItems.size(), "1"));
  EXPECT_EQ(w.Variable("game_start_time"), 1'800'000'000);  // the fake clock
  EXPECT_EQ(w.Variable("game_initialized"), 1);
  EXPECT_EQ(w.Variable("gold_rubles"), 3);
  EXPECT_TRUE(log.Contains("NEW GAME: 17 starting items"));
  // Every start fills health and the firearms (pistol 9: 24 cartridges, clip 8 + 1).
  EXPECT_EQ(w.player->health, w.player->healthMax);
  EXPECT_EQ(w.player->valueAmmo2, 24);
  EXPECT_EQ(w.player->clipSize2, 9);

  // The next start of the same progress (a second player state on it) seeds nothing.
  w.Progress().SetVariable("gold_rubles", 10);
  w.world.clock->Advance(3600);
  w.world.globals->AddComponent<PlayerData>();
  w.Start();
  EXPECT_EQ(w.Rows().size(), kStartingItems.size());
  EXPECT_EQ(w.Variable("gold_rubles"), 10);
  EXPECT_EQ(w.Variable("game_start_time"), 1'800'000'000);
  EXPECT_EQ(log.Count("NEW GAME"), 1u);
}

// A failure part-way through the seeding (the file refuses the fourth item) stores none of it,
// so the next start seeds everything once instead of adding to a half-made inventory.
TEST(PlayerStart, FailedFirstRunLeavesNothingAndTheNextStartSeedsOnce) {
  PlayerWorld w;
  w.Boot(false);
  {
    SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON Inventory WHEN NEW.item_id = 21 "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  {
    engine::LogCapture log;
    w.Start();
    EXPECT_TRUE(log.Contains("disk full"));
  }
  EXPECT_TRUE(w.Rows().empty());
  EXPECT_TRUE(w.StoredRows().empty());
  EXPECT_EQ(w.Variable("game_initialized"), 0);
  EXPECT_EQ(w.Variable("gold_rubles"), 0);

  {
    SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("DROP TRIGGER refuse;");
  }
  w.world.globals->AddComponent<PlayerData>();
  w.Start();
  EXPECT_EQ(ItemIds(w.Rows()), kStartingItems);
  EXPECT_EQ(w.StoredRows().size(), kStartingItems.size());
  EXPECT_EQ(w.Variable("game_initialized"), 1);
}

// A starting item of the content without its static row is left out with a warning; the rest
// of the first run goes on.
TEST(PlayerStart, StartingItemWithoutAStaticRowIsLeftOut) {
  PlayerWorld w;
  w.Boot(false);
  G::O->Variables->initialItems = {9, 999, 21};
  engine::LogCapture log;
  w.Start();
  EXPECT_EQ(ItemIds(w.Rows()), (std::vector<int>{9, 21}));
  EXPECT_TRUE(log.Contains("Starting item 999 has no static row; not given"));
  EXPECT_EQ(w.Variable("game_initialized"), 1);
  EXPECT_EQ(w.Variable("gold_rubles"), 3);
}

TEST(PlayerStart, StoredValuesTable) {
  struct Case {
    const char* what;
    double health, food, energy, exp, slot;
    float wantFood;
    int wantEnergy, wantExp, wantSlot;
  };
  const std::vector<Case> cases{
      {"as stored", 40, 30, 5, 7, 10, 30, 5, 7, 10},
      {"dead: full food", 0, 30, 5, 7, 9, 100, 5, 7, 9},
      {"energy above the cap", 40, 30, 20, 7, 9, 30, 13, 7, 9},
      {"whole parts", 40, 30.5, 5.9, 7.9, 11.2, 30.5f, 5, 7, 11},
  };
  for (const Case& c : cases) {
    PlayerWorld w;
    w.Boot();
    for (const auto& [name, value] : {std::pair{"health", c.health}, {"food", c.food}, {"energy", c.energy},
                                      {"exp", c.exp}, {"active_weapon_slot", c.slot}})
      w.Progress().SetVariable(name, value);
    w.Start();
    EXPECT_FLOAT_EQ(w.player->food, c.wantFood) << c.what;
    EXPECT_EQ(w.player->energy, c.wantEnergy) << c.what;
    EXPECT_EQ(w.player->exp, c.wantExp) << c.what;
    EXPECT_EQ(w.player->currentWeaponSlot, c.wantSlot) << c.what;
    EXPECT_EQ(w.player->health, w.player->healthMax) << c.what;  // every start fills health
    EXPECT_EQ(w.player->oxygenMax, 100) << c.what;
  }
}

double StoredNumber(const std::string& file, const std::string& name) {
  SQLite::Database db(file, SQLite::OPEN_READONLY);
  SQLite::Statement q(db, "SELECT number FROM Variables WHERE name = ?");
  q.bind(1, name);
  return q.executeStep() ? q.getColumn(0).getDouble() : -1;
}

// Vitals and ammunition reach the file every 60 s of game time, at a scene load and when the
// game quits; between those only the operations that say so write them.
TEST(PlayerStart, VitalsAndAmmunitionAreSavedTable) {
  enum class Trigger { Minute, SceneLoad, Quit };
  for (Trigger trigger : {Trigger::Minute, Trigger::SceneLoad, Trigger::Quit}) {
    PlayerWorld w;
    w.world.WriteScene("Street", R"({"objects": [{"name": "StreetRoot"}]})");
    w.BootAndStart();
    w.AddRow(9, "1", 10);  // a pistol
    w.player->refillAmmo();
    w.player->currentWeaponSlot = 10;
    w.player->changeFood(-10);
    w.player->changeEnergy(-2);
    w.player->changeHealth(-30);
    w.player->spendBullet();
    const std::string file = w.world.ProgressFile();
    w.world.engine.SetMaxFrameTime(0.5f);  // half-second frames
    w.world.Frames(118, 0.5f);  // 59 s
    EXPECT_EQ(StoredNumber(file, "food"), 100);
    switch (trigger) {
      case Trigger::Minute: w.world.Frames(2, 0.5f); break;
      case Trigger::SceneLoad: w.world.engine.scenes().LoadScene("Street", engine::LoadSceneMode::Additive); break;
      case Trigger::Quit: w.world.engine.Quit(); break;
    }
    const int t = static_cast<int>(trigger);
    EXPECT_EQ(StoredNumber(file, "food"), 90) << t;
    EXPECT_EQ(StoredNumber(file, "energy"), 11) << t;
    EXPECT_EQ(StoredNumber(file, "health"), 70) << t;
    EXPECT_EQ(StoredNumber(file, "ammo2"), 23) << t;
    EXPECT_EQ(StoredNumber(file, "ammo1"), 3000) << t;  // no rifle: the figures made with the state
  }
}

// The save at quit runs in the quit phase, while every service still lives; destroying the
// state afterwards only lets go: it writes nothing more, and the bus it left goes on safely.
TEST(PlayerStart, QuitSavesAndDestructionOnlyLetsGo) {
  PlayerWorld w;
  w.BootAndStart();
  engine::LogCapture log;
  w.player->changeFood(-10);
  w.world.engine.Quit();
  const std::string file = w.world.ProgressFile();
  EXPECT_EQ(StoredNumber(file, "food"), 90);

  w.player->changeFood(-10);
  w.world.engine.Destroy(w.player);
  w.player = nullptr;
  w.world.engine.Tick(0.0f);  // the destruction flush
  EXPECT_EQ(StoredNumber(file, "food"), 90);
  w.sent.Clear();
  auto ev = std::make_shared<DressingEvent>();
  ev->status = true;
  G::O->EventsServer->Invoke(std::move(ev));
  EXPECT_EQ(w.sent.dressing, 1);  // the test's own listener
  for (const auto& entry : log.entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

}  // namespace

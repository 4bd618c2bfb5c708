// Vitals, experience and currencies change only through the player state, with their events.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.hpp"
#include "tests/support/player/PlayerWorld.hpp"

namespace {

using player_test::PlayerWorld;

// Drives the change methods of a started player and compares the resulting fields, the stored
// variables and the events recorded in `sent`. Most tests set a field directly, which raises
// nothing, clear the record, make one change and then check exactly what it sent. Tests whose rows
// need different windows or story progress build a fresh world for each row instead of using this
// fixture.
class VitalsTest : public ::testing::Test {
 protected:
  PlayerWorld w;
  void SetUp() override { w.BootAndStart(); }
};

TEST_F(VitalsTest, FoodTable) {
  struct Case {
    float from, amount, to;
    int dressing;
    bool hungerToast;
  };
  // The dressing event marks a crossing of 0 in either direction, not each change: 3 - 5 stops at
  // 0 and sends it, 50 - 5 does not.
  const std::vector<Case> cases{
      {50, -5, 45, 0, false},
      {3, -5, 0, 1, true},    // starving begins
      {0, -1, 0, 0, false},   // already starving: no second toast
      {0, 5, 5, 1, false},    // starving ends
      {50, 100, 100, 0, false},
  };
  for (const Case& c : cases) {
    w.player->food = c.from;
    w.sent.Clear();
    w.player->changeFood(c.amount);
    EXPECT_FLOAT_EQ(w.player->food, c.to) << c.from << " " << c.amount;
    EXPECT_EQ(w.sent.dressing, c.dressing) << c.from << " " << c.amount;
    EXPECT_EQ(w.sent.toasts.size(), c.hungerToast ? 1u : 0u) << c.from << " " << c.amount;
    // The status goes out even when the value does not move, as for 0 - 1.
    EXPECT_EQ(w.sent.statuses, std::vector<std::string>{"Profile"});
  }
}

TEST_F(VitalsTest, HungerToastShowsTheLastFoodHeld) {
  struct Case {
    std::vector<int> held;
    const char* image;
  };
  const std::vector<Case> cases{
      {{}, "Equipment/fries"},
      {{21, 9, 81, 16}, "Equipment/Bread"},  // 21 and 81 are food; 16 is medicine
  };
  for (const Case& c : cases) {
    // The inventory is emptied first, so the picture depends on this row's items alone; with no
    // food held it falls back to the fries.
    for (const auto& row : w.Rows()) w.Progress().DeleteRowData(row);
    for (int id : c.held) w.AddRow(id, "1");
    // From 1 to 0 is the step into starvation, the one that raises the toast.
    w.player->food = 1;
    w.sent.Clear();
    w.player->changeFood(-1);
    ASSERT_EQ(w.sent.toasts.size(), 1u);
    EXPECT_EQ(w.sent.toasts[0]->image, c.image);
    EXPECT_EQ(w.sent.toasts[0]->text, "You are starving! Eat something.");
    EXPECT_EQ(w.sent.toasts[0]->duration, 3);
  }
}

TEST(Vitals, HealthTable) {
  enum Windows { None, WithoutRouter, Closed, Open };
  struct Case {
    Windows windows;
    float amount, to;
    int dressing;
  };
  // All rows start at 50. Unlike food, a gain sends the dressing event without any crossing of 0
  // (50 + 5), while a loss sends it only on reaching 0 (50 - 60).
  const std::vector<Case> cases{
      {None, -5, 45, 0},  // a scene without "Windows" has no window open
      {WithoutRouter, -5, 45, 0},
      {Closed, -5, 45, 0},
      {Open, -5, 50, 0},  // harm waits while a main window is open
      {Open, 5, 55, 1},   // healing does not
      {None, -60, 0, 1},
      {None, 60, 100, 1},
  };
  for (const Case& c : cases) {
    PlayerWorld world;
    world.BootAndStart();
    // An object named "Windows" with no router on it must count as no window open, so harm still
    // applies.
    if (c.windows == WithoutRouter) world.world.engine.CreateObject("Windows");
    if (c.windows == Closed || c.windows == Open) world.AddWindows(c.windows == Open);
    world.player->health = 50;
    engine::LogCapture log;
    world.player->changeHealth(c.amount);
    EXPECT_FLOAT_EQ(world.player->health, c.to) << c.windows << " " << c.amount;
    EXPECT_EQ(world.sent.dressing, c.dressing) << c.windows << " " << c.amount;
    // Skipped harm is silent as well: neither the health nor the "Profile" status changes anything
    // for the listeners.
    const bool skipped = c.windows == Open && c.amount < 0;
    EXPECT_EQ(log.Contains("SKIP HEALTH DOWN"), skipped);
    EXPECT_EQ(world.sent.Count("Profile"), skipped ? 0 : 1);
  }
}

TEST_F(VitalsTest, EnergyAndOxygenTable) {
  struct Case {
    int from, amount, to, dressing;
  };
  // As with food, the dressing event belongs to crossing 0: 5 - 20 stops at 0 and sends it, 5 - 1
  // does not, and 13 + 5 is held at 13 without it.
  const std::vector<Case> cases{{13, 5, 13, 0}, {1, -1, 0, 1}, {0, 1, 1, 1}, {5, -20, 0, 1}, {5, -1, 4, 0}};
  for (const Case& c : cases) {
    w.player->energy = c.from;
    w.sent.Clear();
    w.player->changeEnergy(c.amount);
    EXPECT_EQ(w.player->energy, c.to);
    EXPECT_EQ(w.sent.dressing, c.dressing);
    EXPECT_EQ(w.sent.statuses, (std::vector<std::string>{"Profile", "energyChanged"}));

    // Oxygen normally goes up to 100; lowering its maximum to the energy cap lets the same rows
    // serve both.
    w.player->oxygenMax = 13;
    w.player->oxygen = c.from;
    w.sent.Clear();
    w.player->changeoxygen(c.amount);
    EXPECT_EQ(w.player->oxygen, c.to);
    EXPECT_EQ(w.sent.dressing, c.dressing);
  }
}

// Sample levels: 1 caps at 100 xp, 2 at 250; level 2 needs the story past step 0.
TEST(Vitals, ExperienceAndLevelUpTable) {
  struct Case {
    const char* what;
    int exp, step, gain;
    int wantExp, wantLevel;
    bool levelUp;
  };
  // A gain is cut at the current level's cap before the level is judged: 80 + 50 is held at 100
  // and the other 30 are lost, with or without a level-up.
  const std::vector<Case> cases{
      {"gain", 50, 0, 20, 70, 1, false},
      {"held at the cap by the story", 80, 0, 50, 100, 1, false},
      {"level-up; the excess is lost", 80, 1, 50, 100, 2, true},
      {"at the cap the gain is dropped, the level still rises", 100, 1, 5, 100, 2, true},
  };
  for (const Case& c : cases) {
    PlayerWorld world;
    world.BootAndStart();
    PlayerData& p = *world.player;
    p.exp = c.exp;
    world.Progress().SetVariable("exp", c.exp);
    // Has to run before the story step is written. With the step already in place this recount
    // would raise the level silently, and the gain below would have no level-up left to announce.
    p.UpdatePlayerData();  // as at the start, before the story moved
    world.Progress().SetVariable("main_scenario_id", c.step);
    // A low value, so that a fill to 110 cannot be mistaken for health left untouched.
    p.health = 10;
    world.sent.Clear();
    p.changeExp(c.gain);
    EXPECT_EQ(p.exp, c.wantExp) << c.what;
    EXPECT_EQ(world.Variable("exp"), c.wantExp) << c.what;
    EXPECT_EQ(p.level, c.wantLevel) << c.what;
    if (c.levelUp) {
      EXPECT_EQ(p.expMax, 250) << c.what;
      EXPECT_EQ(p.health, 110) << c.what;  // level 2's health, filled and stored
      EXPECT_EQ(world.Variable("health"), 110) << c.what;
      ASSERT_EQ(world.sent.hero.size(), 1u) << c.what;
      EXPECT_EQ(world.sent.hero[0], std::pair(HeroEvent::Status::GetLevel, 2)) << c.what;
      EXPECT_EQ(world.sent.dressing, 1) << c.what;
    } else {
      EXPECT_EQ(p.health, 10) << c.what;
      EXPECT_TRUE(world.sent.hero.empty()) << c.what;
    }
    // One status per gain, level-up or not.
    EXPECT_EQ(world.sent.statuses, std::vector<std::string>{"Profile"}) << c.what;
  }
}

// A level-up whose write fails part-way (the experience is written, the file refuses the
// filled health) leaves the survivor as before in memory too: experience, level, caps and
// health, with nothing raised; the file keeps the old experience.
TEST(Vitals, FailedLevelUpRestoresEverythingItChanged) {
  PlayerWorld world;
  world.BootAndStart();
  PlayerData& p = *world.player;
  p.exp = 80;
  world.Progress().SetVariable("exp", 80);
  world.Progress().SetVariable("main_scenario_id", 1);
  p.health = 10;
  {
    // The trigger refuses only the health row, so the experience write before it succeeds and has
    // to be undone. The block closes this second connection before the game writes.
    SQLite::Database db(world.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Variables WHEN NEW.name = 'health' "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  // Taken after the setup, so the checks compare with the state just before the failing call. With
  // 80 experience the level is still 1, even though the story already allows 2.
  const int level = p.level, expMax = p.expMax;
  const float foodMax = p.foodMax, healthMax = p.healthMax;
  world.sent.Clear();
  // The error reaches the caller; restoring the state does not swallow it.
  EXPECT_ANY_THROW(p.changeExp(50));
  EXPECT_EQ(p.exp, 80);
  EXPECT_EQ(p.level, level);
  EXPECT_EQ(p.expMax, expMax);
  EXPECT_EQ(p.foodMax, foodMax);
  EXPECT_EQ(p.healthMax, healthMax);
  EXPECT_EQ(p.health, 10);
  EXPECT_EQ(world.Variable("exp"), 80);
  EXPECT_TRUE(world.sent.hero.empty());
  EXPECT_EQ(world.sent.dressing, 0);
  // Once the file takes writes again the same gain levels up as usual.
  {
    SQLite::Database db(world.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("DROP TRIGGER refuse;");
  }
  // The same 80 + 50 again: it can only reach level 2 and 110 health if the failed attempt left no
  // half-changed state behind.
  p.changeExp(50);
  EXPECT_EQ(p.level, 2);
  EXPECT_EQ(p.health, 110);
}

// A level change found outside an experience gain (an equipment change, a start) is silent.
TEST_F(VitalsTest, LevelRaisedByARecountIsSilent) {
  w.player->exp = 100;
  w.Progress().SetVariable("main_scenario_id", 1);
  w.player->health = 10;
  // The recount finds level 2 from 100 experience and story step 1, but neither fills the health
  // nor sends a hero event; both belong to changeExp.
  w.player->UpdatePlayerData();
  EXPECT_EQ(w.player->level, 2);
  EXPECT_EQ(w.player->health, 10);
  EXPECT_TRUE(w.sent.hero.empty());
}

TEST_F(VitalsTest, CurrenciesTable) {
  struct Case {
    const char* variable;
    double balance;
    int amount;
    double after;
    HeroEvent::Status status;
    bool done = true;  // false: refused, logged, nothing written or sent
  };
  const std::vector<Case> cases{
      {"wood_rubles", 30, -50, -20, HeroEvent::Status::GetMoney},  // no lower bound
      {"wood_rubles", 30, 70, 100, HeroEvent::Status::GetMoney},
      {"gold_rubles", 3, 2, 5, HeroEvent::Status::GetGold},
      {"wood_rubles", INT_MAX - 100.0, 100, INT_MAX, HeroEvent::Status::GetMoney},
      {"wood_rubles", INT_MAX - 100.0, 101, INT_MAX - 100.0, HeroEvent::Status::GetMoney, false},
      {"gold_rubles", INT_MAX, 1, INT_MAX, HeroEvent::Status::GetGold, false},
      {"wood_rubles", INT_MIN + 5.0, -6, INT_MIN + 5.0, HeroEvent::Status::GetMoney, false},
      // A stored balance beyond the range keeps its true value: no credit, but debits count from it.
      {"wood_rubles", 1e12, 1, 1e12, HeroEvent::Status::GetMoney, false},
      {"wood_rubles", 1e12, -300, 1e12 - 300, HeroEvent::Status::GetMoney},
      {"gold_rubles", -1e12, 10, -1e12 + 10, HeroEvent::Status::GetGold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + " " + std::to_string(c.balance) + " + " + std::to_string(c.amount));
    w.Progress().SetVariable(c.variable, c.balance);
    w.sent.Clear();
    engine::LogCapture log;
    // The status also selects the method, so a row's variable and status must name the same
    // currency: wood_rubles with GetMoney, gold_rubles with GetGold.
    const bool done =
        c.status == HeroEvent::Status::GetMoney ? w.player->changeMoney(c.amount) : w.player->changeGold(c.amount);
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(w.Variable(c.variable), c.after);
    EXPECT_EQ(w.sent.balance, c.done ? 1 : 0);
    // The hero event carries the amount of the change, not the new balance; a refused change sends
    // none.
    EXPECT_EQ(w.sent.hero, c.done ? std::vector{std::pair(c.status, c.amount)} : decltype(w.sent.hero){});
    EXPECT_EQ(log.Contains("refused, nothing written"), !c.done);
  }
}

TEST_F(VitalsTest, RespawnFillsAndStores) {
  w.player->health = 0;
  w.player->food = 0;
  w.player->oxygen = 1;
  w.player->resetPlayerStats();
  EXPECT_EQ(w.player->health, 100);
  EXPECT_EQ(w.player->food, 100);
  EXPECT_EQ(w.player->oxygen, 100);
  for (const char* name : {"health", "food", "oxygen"}) EXPECT_EQ(w.Variable(name), 100) << name;
  // The three refilled vitals share a single dressing event.
  EXPECT_EQ(w.sent.dressing, 1);
}

TEST_F(VitalsTest, EquipmentChangeLowersHealthAboveTheMaximum) {
  w.player->health = 500;
  w.sent.Clear();
  // The player state listens for this event itself: it works out the maximum again and lowers 500
  // to 100.
  G::O->EventsServer->Invoke(std::make_shared<DressingEvent>());
  EXPECT_EQ(w.player->health, 100);
  EXPECT_EQ(w.sent.statuses, (std::vector<std::string>{"CharParams", "Profile"}));

  w.sent.Clear();
  G::O->EventsServer->Invoke(std::make_shared<DressingEvent>());
  // With health already at the maximum the same event changes nothing, so no status is sent.
  EXPECT_TRUE(w.sent.statuses.empty());
}

}  // namespace

// Base gates and the raid cycle: a raid gate stays solid without energy or food and warns why,
// opens for the rest of the scene otherwise; leaving through it starts a raid, coming back
// through a base gate reports it and repopulates the level's hostiles. Every passage stores
// the base, every base-gate passage announces "playerOnBase".
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "foundation/events/RouteEvent.hpp"
#include "foundation/global/Variables.hpp"
#include "level/world/BaseGateHandler.hpp"
#include "tests/support/level/LevelWorld.hpp"

namespace {

constexpr std::int64_t kStart = 1'800'000'000;

class BaseGateTest : public ::testing::Test {
 protected:
  level_test::LevelWorld w;
  engine::GameObject* raidGate = nullptr;
  engine::GameObject* baseGate = nullptr;
  engine::GameObject* player = nullptr;
  std::vector<std::shared_ptr<HeroEvent>> hero;
  std::vector<int> routes;
  std::vector<std::string> order;  // statuses and hero events, as they came

  void SetUp() override {
    // Base's applicable rows raise routes 1 and 7 (row 1), then 3 (the bundled raid route of row 5);
    // rows 90 and 91 do not apply at step 0 and row 92 lists friendly routes only.
    w.player.world.EditDictionary(
        "UPDATE OnLevelManifest SET EnemiesRoutes = '[1, 7]' WHERE id = 1;"
        "INSERT INTO OnLevelManifest (id, scene_name, main_scenario_min, main_scenario_max, main_scenario_exceptions,"
        " OnLevelItems, OnLevelZones, OnLevelEvents, EnemiesRoutes, FriendlyRoutes, StartZone, OnLevelAnimals) VALUES"
        " (90, 'Base', 5, 9, '0', '0', '0', '0', '[9]', '0', '', '0'),"
        " (91, 'Base', 0, 100, '[0]', '0', '0', '0', '[8]', '0', '', '0'),"
        " (92, 'Base', 0, 100, '0', '0', '0', '0', '0', '[3]', '', '0');"
        "INSERT INTO StartZones (id, main_scenario_min, main_scenario_max, StartZone, Scene_name, BaseId) VALUES"
        " (90, 0, 100, 'SecondSpawn', 'Base', 2);");
    w.Boot("Base");
    w.player.world.clock->SetNow(kStart);
    raidGate = AddGate("RaidGate", BaseGateHandler::GateType::Raid, 1, {0, 1, 0});
    baseGate = AddGate("BaseGate", BaseGateHandler::GateType::Base, 1, {10, 1, 0});
    player = w.engine.CreateObject("PlayerMain");
    player->SetTag("Player");
    player->transform().SetPosition({-20, 1, -5});
    player->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.6f, 2.0f, 0.6f);
    auto* rb = player->AddComponent<engine::Rigidbody>();  // moved by its velocity, as the survivor is
    rb->useGravity = false;
    rb->freezeRotation = true;
    EventsServer& bus = *G::O->EventsServer;
    engine::Handle<engine::Object> owner(G::O);
    bus.AddListener<HeroEvent>(owner, this, [this](const auto& e) {
      hero.push_back(e);
      order.push_back(EnumName(e->status));
    });
    bus.AddListener<UpdateStatusEvent>(owner, this, [this](const auto& e) { order.push_back(e->type); });
    bus.AddListener<RouteEvent>(owner, this, [this](const auto& e) { routes.push_back(e->enemiesRouteID); });
    w.Step(2);
    Clear();
  }
  engine::GameObject* AddGate(const std::string& name, BaseGateHandler::GateType type, int base, glm::vec3 at) {
    auto* gate = w.engine.CreateObject(name);
    gate->SetActive(false);  // wakes with its fields set, as content does
    gate->transform().SetPosition(at);
    gate->AddComponent<engine::BoxCollider>()->size = glm::vec3(4, 2, 0.5f);
    auto* handler = gate->AddComponent<BaseGateHandler>();
    handler->gateType = type;
    handler->baseID = base;
    w.engine.CreateObject("GatewayEffect", gate);
    w.engine.CreateObject("GatewayEffect2", gate);
    gate->SetActive(true);
    return gate;
  }
  void Clear() {
    hero.clear();
    routes.clear();
    order.clear();
  }
  Variables& Run() { return *G::O->Variables; }
  bool Solid(engine::GameObject* gate) { return !gate->GetComponent<engine::BoxCollider>()->isTrigger; }
  void Vitals(int energy, float food) {
    w.player.player->energy = energy;
    w.player.player->food = food;
  }
  // Walks into the gate from its south side, as far as it lets the player.
  void Bump(engine::GameObject* gate) {
    const glm::vec3 at = gate->transform().position();
    player->transform().SetPosition(at + glm::vec3(0, 0, -1.5f));
    w.Step(1);
    for (int i = 0; i < 20; ++i) {
      player->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 4});
      w.Step(1);
    }
    player->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 0});
  }
  // Through an open gate, south to north, and on.
  void Pass(engine::GameObject* gate) {
    const glm::vec3 at = gate->transform().position();
    player->transform().SetPosition(at + glm::vec3(0, 0, -2));
    w.Step(2);
    player->transform().SetPosition(at);
    w.Step(2);
    player->transform().SetPosition(at + glm::vec3(0, 0, 3));
    w.Step(2);
  }
  double CurrentBase() { return w.player.Progress().GetVariable("current_base").number; }
};

TEST_F(BaseGateTest, ABaseGateIsATriggerWithoutEffectsARaidGateKeepsBoth) {
  EXPECT_FALSE(Solid(baseGate));
  EXPECT_FALSE(baseGate->Find("GatewayEffect")->activeSelf());
  EXPECT_FALSE(baseGate->Find("GatewayEffect2")->activeSelf());
  EXPECT_TRUE(Solid(raidGate));
  EXPECT_TRUE(raidGate->Find("GatewayEffect")->activeSelf());
  EXPECT_TRUE(raidGate->Find("GatewayEffect2")->activeSelf());
}

// Bumping into the raid gate: the warnings (energy first) and whether it opens.
TEST_F(BaseGateTest, BumpingIntoTheRaidGateTable) {
  struct Case {
    const char* name;
    int energy;
    float food;
    bool onRaid;
    std::vector<std::string> warnings;
    bool opens;
  };
  const std::vector<Case> cases{
      {"no energy, no food", 0, 0.0f, false, {"notEnoughEnergyForRaid", "notEnoughFoodForRaid"}, false},
      {"energy, no food", 3, 0.0f, false, {"notEnoughFoodForRaid"}, false},
      {"no energy, food", 0, 50.0f, false, {"notEnoughEnergyForRaid"}, false},
      {"food below zero", 3, -1.0f, false, {"notEnoughFoodForRaid"}, false},
      {"energy and food", 3, 50.0f, false, {}, true},
      {"out of both, but on a raid", 0, 0.0f, true, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w.engine.Destroy(raidGate);
    w.Step();
    raidGate = AddGate("RaidGate", BaseGateHandler::GateType::Raid, 1, {0, 1, 0});
    w.Step();
    Vitals(c.energy, c.food);
    Run().playerOnRaid = c.onRaid;
    Clear();
    Bump(raidGate);
    EXPECT_EQ(order, c.warnings);
    EXPECT_EQ(Solid(raidGate), !c.opens);
    EXPECT_EQ(player->transform().position().z < -0.2f, !c.opens);  // held back, or through
    EXPECT_EQ(Run().playerOnRaid, c.onRaid);  // a bump starts nothing
  }
}

TEST_F(BaseGateTest, OthersBumpingIntoTheRaidGateChangeNothing) {
  Vitals(0, 0);
  player->SetTag("Character");
  Bump(raidGate);
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(Solid(raidGate));
  player->SetTag("Player");
  Vitals(3, 50);
  Pass(baseGate);
  player->SetTag("Character");
  Clear();
  Pass(baseGate);  // a passage of someone else is ignored
  EXPECT_TRUE(order.empty());
}

TEST_F(BaseGateTest, LeavingByTheRaidGateStartsARaidAndComingBackEndsIt) {
  Vitals(3, 50);
  Bump(raidGate);
  ASSERT_FALSE(Solid(raidGate));
  w.player.Progress().SetVariable("current_base", 0);
  Pass(raidGate);
  EXPECT_TRUE(Run().playerOnRaid);
  EXPECT_EQ(Run().raidStartTime, kStart);
  EXPECT_EQ(order, std::vector<std::string>{"playerOnRaid"});
  EXPECT_EQ(CurrentBase(), 1);

  // A hostile, a sleeper and a ready chest are about; the raid's tallies grow.
  for (const char* tag : {"Enemy", "SleepingEnemy", "Enemy"}) w.engine.CreateObject("Hostile")->SetTag(tag);
  engine::GameObject* friendly = w.engine.CreateObject("Trader");
  friendly->SetTag("Character");
  Run().raidMoney = 40;
  Run().raidExp = 25;
  Run().raidWastedHP = 12;
  Run().raidKilledEnemies = 1;
  w.player.world.clock->SetNow(kStart + 125);
  Clear();
  Pass(baseGate);
  ASSERT_EQ(hero.size(), 1u);
  EXPECT_EQ(hero[0]->status, HeroEvent::Status::RaidEnded);
  EXPECT_EQ(hero[0]->money, 40);
  EXPECT_EQ(hero[0]->exp, 25);
  EXPECT_EQ(hero[0]->wastedHP, 12);
  EXPECT_EQ(hero[0]->killedEnemies, 1);
  EXPECT_EQ(hero[0]->raidTime, 125);
  EXPECT_EQ(order, (std::vector<std::string>{"RaidEnded", "playerOnBase"}));
  EXPECT_EQ(routes, (std::vector<int>{1, 7, 3}));
  EXPECT_FALSE(Run().playerOnRaid);
  for (int tally : {Run().raidMoney, Run().raidExp, Run().raidWastedHP, Run().raidKilledEnemies}) EXPECT_EQ(tally, 0);
  w.Step();
  EXPECT_TRUE(w.engine.FindGameObjectsWithTag("Enemy").empty());
  EXPECT_TRUE(w.engine.FindGameObjectsWithTag("SleepingEnemy").empty());
  EXPECT_EQ(w.engine.Find("Trader"), friendly);
}

// Passages that end no raid: what each stores and says.
TEST_F(BaseGateTest, PassagesWithoutARaidToEndTable) {
  struct Case {
    const char* name;
    bool raidGate;
    bool onRaid;
    int energy;
    std::vector<std::string> said;
    bool onRaidAfter;
  };
  const std::vector<Case> cases{
      {"base gate, no raid", false, false, 3, {"playerOnBase"}, false},
      {"raid gate, already on a raid", true, true, 3, {}, true},
      {"raid gate opened before, now without energy", true, false, 0, {}, false},
  };
  Vitals(3, 50);
  Bump(raidGate);  // opened while there was energy
  ASSERT_FALSE(Solid(raidGate));
  player->transform().SetPosition({-20, 1, -5});  // stepping back out counts as a passage too
  w.Step(2);
  ASSERT_TRUE(Run().playerOnRaid);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vitals(c.energy, 50);
    Run().playerOnRaid = c.onRaid;
    Run().raidStartTime = 7;
    w.player.Progress().SetVariable("current_base", 0);
    Clear();
    Pass(c.raidGate ? raidGate : baseGate);
    EXPECT_EQ(order, c.said);
    EXPECT_TRUE(hero.empty());
    EXPECT_TRUE(routes.empty());
    EXPECT_EQ(Run().playerOnRaid, c.onRaidAfter);
    EXPECT_EQ(Run().raidStartTime, 7);
    EXPECT_EQ(CurrentBase(), 1);
    EXPECT_FALSE(Solid(raidGate));  // stays open
  }
}

TEST_F(BaseGateTest, EveryPassageStoresItsGatesBase) {
  engine::GameObject* otherBase = AddGate("OtherBaseGate", BaseGateHandler::GateType::Base, 2, {20, 1, 0});
  w.Step();
  Pass(otherBase);
  EXPECT_EQ(CurrentBase(), 2);
  Pass(baseGate);
  EXPECT_EQ(CurrentBase(), 1);
  Pass(otherBase);
  EXPECT_EQ(CurrentBase(), 2);
  EXPECT_EQ(order, (std::vector<std::string>{"playerOnBase", "playerOnBase", "playerOnBase"}));
}

// A gate of a base the static data lacks stores nothing of it; the passage itself goes on.
TEST_F(BaseGateTest, AGateOfAnUnknownBaseKeepsTheStoredBase) {
  engine::GameObject* stray = AddGate("StrayGate", BaseGateHandler::GateType::Base, 7, {20, 1, 0});
  w.Step();
  w.player.Progress().SetVariable("current_base", 1);
  Run().playerOnRaid = true;
  engine::LogCapture log;
  Pass(stray);
  EXPECT_TRUE(log.Contains("base 7 has no StartZones row"));
  EXPECT_EQ(CurrentBase(), 1);
  EXPECT_EQ(order, (std::vector<std::string>{"RaidEnded", "playerOnBase"}));
  EXPECT_FALSE(Run().playerOnRaid);
}

// Stored times are 64-bit: a raid after 2038 still reports its length.
TEST_F(BaseGateTest, ARaidAfter2038ReportsItsTime) {
  const std::int64_t late = 4'102'444'800;
  w.player.world.clock->SetNow(late);
  Vitals(3, 50);
  Bump(raidGate);
  Pass(raidGate);
  EXPECT_EQ(Run().raidStartTime, late);
  w.player.world.clock->SetNow(late + 125);
  Clear();
  Pass(baseGate);
  ASSERT_EQ(hero.size(), 1u);
  EXPECT_EQ(hero[0]->raidTime, 125);
}

// A route that fails to spawn is logged; the others come, and the return still completes.
TEST_F(BaseGateTest, ARouteThatFailsToSpawnDoesNotStopTheReturn) {
  EventsServer& bus = *G::O->EventsServer;
  engine::Handle<engine::Object> owner(G::O);
  static int key;
  bus.AddListener<RouteEvent>(owner, &key, [](const auto& e) {
    if (e->enemiesRouteID == 1) throw std::runtime_error("No row with ID 1");
  });
  Run().playerOnRaid = true;
  engine::LogCapture log;
  Pass(baseGate);
  EXPECT_EQ(routes, (std::vector<int>{1, 7, 3}));
  EXPECT_TRUE(log.Contains("Enemy route 1 of manifest row 1 did not spawn: No row with ID 1"));
  EXPECT_EQ(order, (std::vector<std::string>{"RaidEnded", "playerOnBase"}));
  EXPECT_FALSE(Run().playerOnRaid);
}

}  // namespace

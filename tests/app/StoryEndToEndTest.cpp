// The story on the bundled content, end to end: a new game's first Ready in Base gives main step 1
// (its target from the trader before its popup is asked for); the Base exit shows the chapter
// screen and its go-on button leads to Location1; there Waypoint3 completes target 1, which opens
// the forest gate, starts main step 2 (target 2, the bandits of route 1) and extra step 1
// (target 3). A raid from Base: out by the raid gate, a bandit of Base's route killed by the
// survivor, back by the base gate 125 s later; the raid is reported, the route comes again and
// the survivor is announced on base, each gate passage storing the base.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.hpp"
#include "combat/characters/CharacterManager.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/PopupEvent.hpp"
#include "foundation/events/RouteEvent.hpp"
#include "foundation/events/TargetEvent.hpp"
#include "foundation/events/UpdateStatusEvent.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/global/Global.hpp"
#include "tests/support/app/BootedGame.hpp"
#include "tests/support/engine/TempDir.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

using Lines = std::vector<std::string>;

class StoryEndToEndTest : public ::testing::Test {
 protected:
  engine::test::TempDir dataDir;
  std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(1'800'000'000, 0);
  engine::ScopedClock scoped{clock};
  std::unique_ptr<engine::Engine> e;
  Lines sent;

  void SetUp() override {
    setenv("VALDRA_DATA_DIR", dataDir.path().c_str(), 1);
    e = std::make_unique<engine::Engine>();
    RegisterGameTypes(e->types());
  }
  void TearDown() override {
    e.reset();
    unsetenv("VALDRA_DATA_DIR");
  }
  std::string Active() const { return app_test::ActiveScene(*e); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e->Tick(1.0f / 60.0f);
  }
  void RunUntil(const std::string& scene) {
    ASSERT_TRUE(app_test::RunUntilScene(*e, scene)) << Active();
  }
  // What the story sends, in order, as short lines.
  void Listen() {
    EventsServer& bus = *G::O->EventsServer;
    engine::Handle<engine::Object> owner(G::O);
    bus.AddListener<TargetEvent>(owner, this, [this](const auto& ev) {
      sent.push_back(std::string("TargetEvent ") + EnumName(ev->status) + " " + std::to_string(ev->targetID));
    });
    bus.AddListener<PopupEvent>(owner, this, [this](const auto& ev) {
      if (ev->action == PopupEvent::Actions::Request) sent.push_back("PopupEvent Request " + std::to_string(ev->popupID));
    });
    bus.AddListener<RouteEvent>(owner, this, [this](const auto& ev) {
      if (ev->phase == RouteEvent::Phase::Began && ev->enemiesRouteID > 0)
        sent.push_back("RouteEvent Began enemies " + std::to_string(ev->enemiesRouteID));
    });
  }
  std::shared_ptr<MetricsTypes::Targets> Row(int dictTargetId) {
    return G::O->Metrics->Find<MetricsTypes::Targets>(
        [&](const MetricsTypes::Targets& r) { return r.target_dict_id == dictTargetId; });
  }
  int Variable(const char* name) { return static_cast<int>(G::O->Metrics->GetVariable(name).number); }
  // The scene's survivor, moved by hand: its body becomes a kinematic mover triggers see.
  engine::GameObject* Player() {
    engine::GameObject* body = e->FindWithTag("Player");
    if (!body) return nullptr;
    if (!body->GetComponent<engine::Rigidbody>()) {
      auto* rb = body->AddComponent<engine::Rigidbody>();
      rb->isKinematic = true;
      rb->useGravity = false;
    }
    return body;
  }
  void Walk(engine::GameObject* body, glm::vec3 to) {
    body->transform().SetPosition(to);
    Frames(3);
  }
  int Count(const std::string& line) const { return static_cast<int>(std::count(sent.begin(), sent.end(), line)); }
  // What the raid cycle says, in order: hero events, statuses, enemy routes.
  void ListenToTheRaid() {
    EventsServer& bus = *G::O->EventsServer;
    engine::Handle<engine::Object> owner(G::O);
    bus.AddListener<HeroEvent>(owner, this, [this](const auto& ev) {
      hero.push_back(ev);
      sent.push_back(std::string("HeroEvent ") + EnumName(ev->status));
    });
    bus.AddListener<UpdateStatusEvent>(owner, this, [this](const auto& ev) {
      if (ev->type == "playerOnRaid" || ev->type == "playerOnBase") sent.push_back(ev->type);
    });
    bus.AddListener<RouteEvent>(owner, this, [this](const auto& ev) {
      if (ev->phase == RouteEvent::Phase::Began && ev->enemiesRouteID > 0)
        sent.push_back("RouteEvent Began enemies " + std::to_string(ev->enemiesRouteID));
    });
  }
  // Pushes the stick (north positive) until `done` or `frames` have run; the stick is let go.
  template <class Done>
  void Stick(float vertical, Done done, int frames = 600) {
    auto& input = engine::Input::Of(*e);
    input.SetAxis("Vertical", vertical);
    for (int i = 0; i < frames && !done(); ++i) e->Tick(1.0f / 60.0f);
    input.SetAxis("Vertical", 0.0f);
    Frames(2);
  }
  // The live bandits of an enemy route.
  std::vector<CharacterManager*> Bandits(int route) {
    std::vector<CharacterManager*> out;
    for (auto* c : e->FindObjectsOfType<CharacterManager>())
      if (c->routeType == 2 && c->routeID == route && c->isActive) out.push_back(c);
    return out;
  }
  Variables& Run() { return *G::O->Variables; }
  std::vector<std::shared_ptr<HeroEvent>> hero;
};

TEST_F(StoryEndToEndTest, ANewGameReachesTheForestAndOpensTheNextSteps) {
  engine::LogCapture log;
  e->scenes().LoadScene("Globals");
  ASSERT_NE(G::O, nullptr);
  Listen();
  RunUntil("Base");
  Frames(150);  // the survivor's delayed start raises the first Ready
  ASSERT_EQ(Variable("main_scenario_id"), 1);
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent[0], "RouteEvent Began enemies 3");  // Base's level start: the raid's bandit
  EXPECT_EQ(sent[1], "TargetEvent New 1");
  EXPECT_EQ(sent[2], "PopupEvent Request 1");
  ASSERT_NE(Row(1), nullptr);
  EXPECT_EQ(Row(1)->sender, "trader");
  ASSERT_TRUE(app_test::TapPopupAway(*e));  // popup 1 stands over the windows until tapped away

  // Out through the Base exit: the chapter of step 1 is shown first.
  engine::GameObject* body = Player();
  ASSERT_NE(body, nullptr);
  Walk(body, e->Find("BaseWorld/ExitToLocation1")->transform().position() - glm::vec3(0, 1, 0));
  auto* router = e->Find("Windows")->GetComponent<WindowProcessor>();
  ASSERT_NE(router, nullptr);
  ASSERT_TRUE(router->chapterWindow && router->chapterWindow->activeSelf());
  EXPECT_EQ(Active(), "Base");
  Frames(60);  // the screen opens
  ASSERT_TRUE(engine::EventSystem::Of(*e).TapObject(*router->chapterWindow->Find("GoOnButton")));
  RunUntil("Location1");
  Frames(60 * 25);  // the level start's own bandits (route 1 of the manifest) and sleeper are all out
  EXPECT_EQ(Row(1)->completed, 0);
  ASSERT_NE(e->Find("GateBlocker"), nullptr);

  // Waypoint3 is target 1's place.
  sent.clear();
  body = Player();
  ASSERT_NE(body, nullptr);
  // Hostiles awake or asleep: the sleeper of Waypoint3 stands up as the survivor comes.
  auto hostiles = [&] {
    return static_cast<int>(e->FindGameObjectsWithTag("Enemy").size() + e->FindGameObjectsWithTag("SleepingEnemy").size());
  };
  const int enemiesBefore = hostiles();
  Walk(body, e->Find("Location1World/Waypoint3")->transform().position());
  EXPECT_EQ(Row(1)->completed, 1);
  EXPECT_EQ(e->Find("GateBlocker"), nullptr);  // the gate of zone 4 opens with target 1 done
  EXPECT_EQ(Variable("main_scenario_id"), 2);
  EXPECT_EQ(Variable("extra_scenario_id"), 1);
  EXPECT_EQ(sent, (Lines{"TargetEvent Completed 1", "TargetEvent New 2", "RouteEvent Began enemies 1", "TargetEvent New 3"}));
  ASSERT_NE(Row(2), nullptr);
  ASSERT_NE(Row(3), nullptr);
  EXPECT_EQ(Row(2)->sender, std::nullopt);  // step 2 has no popup
  Frames(60 * 25);  // route 1's two bandits, 8 s and 24 s on
  EXPECT_EQ(hostiles(), enemiesBefore + 2);
  for (const auto& entry : log.entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

TEST_F(StoryEndToEndTest, ARaidFromBaseIsReportedAndItsHostilesComeAgain) {
  constexpr int kBaseRaidRoute = 3;  // Base's manifest row 5
  engine::LogCapture log;
  e->scenes().LoadScene("Globals");
  ASSERT_NE(G::O, nullptr);
  RunUntil("Base");
  ListenToTheRaid();
  Frames(180);  // the game starts; the route's bandit waits outside, 2 s after the level start
  ASSERT_EQ(Bandits(kBaseRaidRoute).size(), 1u);
  CharacterManager* bandit = Bandits(kBaseRaidRoute)[0];
  const auto firstId = bandit->id();
  // Made at Waypoint15, it walks its route to Waypoint16 outside the fence.
  EXPECT_EQ(bandit->lastWaypointID, 16);
  EXPECT_TRUE(bandit->isActive);
  EXPECT_EQ(bandit->gameObject().tag(), "Enemy");

  // Out by the raid gate: it opens for the survivor's energy and food and the raid starts.
  engine::GameObject* body = e->FindWithTag("Player");
  ASSERT_NE(body, nullptr);
  auto* raidGate = e->Find("BaseWorld/RaidGate");
  const glm::vec3 raidAt = raidGate->transform().position();
  ASSERT_FALSE(raidGate->GetComponent<engine::BoxCollider>()->isTrigger);  // solid until bumped into
  body->transform().SetPosition({raidAt.x, body->transform().position().y, raidAt.z - 2.5f});
  Frames(2);
  sent.clear();
  G::O->Metrics->SetVariable("current_base", 0);
  Stick(1.0f, [&] { return body->transform().position().z > raidAt.z + 2.5f; });
  ASSERT_GT(body->transform().position().z, raidAt.z + 2.5f) << "held at the raid gate";
  EXPECT_TRUE(raidGate->GetComponent<engine::BoxCollider>()->isTrigger);
  EXPECT_EQ(sent, Lines{"playerOnRaid"});
  EXPECT_TRUE(Run().playerOnRaid);
  EXPECT_EQ(Run().raidStartTime, clock->NowUnix());
  EXPECT_EQ(Variable("current_base"), 1);

  // The survivor's blow takes the bandit's last hit points; its own check judges the death.
  sent.clear();
  bandit->guyWhoShotMeLast = body;
  const float blow = bandit->hp;
  bandit->hp -= blow;
  bandit->ShowDamage(blow, false);
  Frames(2);
  ASSERT_EQ(sent, Lines{"HeroEvent Killer"});
  EXPECT_TRUE(hero.back()->isPlayer);
  EXPECT_EQ(hero.back()->victimID, 5);  // the gunman
  EXPECT_EQ(Run().raidExp, 25);
  EXPECT_EQ(Run().raidKilledEnemies, 1);

  engine::Handle<engine::GameObject> dead(&bandit->gameObject());

  // 125 s later by the clock, back by the base gate at once (before the death clip ends, so the
  // body is still a hostile's, not yet a lootable one).
  clock->Advance(125);
  auto* baseGate = e->Find("BaseWorld/BaseGate");
  const glm::vec3 baseAt = baseGate->transform().position();
  body->transform().SetPosition({baseAt.x, body->transform().position().y, baseAt.z + 1.2f});
  Frames(2);
  sent.clear();
  hero.clear();
  G::O->Metrics->SetVariable("current_base", 0);
  ASSERT_EQ(dead->tag(), "Enemy");
  Stick(-1.0f, [&] { return body->transform().position().z < baseAt.z - 1.2f; });
  ASSERT_LT(body->transform().position().z, baseAt.z - 1.2f) << "held at the base gate";
  // The results window credits as it starts: twice the raid's money (none here) and experience.
  EXPECT_EQ(sent, (Lines{"HeroEvent RaidEnded", "RouteEvent Began enemies " + std::to_string(kBaseRaidRoute),
                         "playerOnBase", "HeroEvent GetMoney"}));
  ASSERT_EQ(hero.size(), 2u);
  EXPECT_EQ(hero[0]->status, HeroEvent::Status::RaidEnded);
  EXPECT_EQ(hero[0]->exp, 25);
  EXPECT_EQ(hero[0]->killedEnemies, 1);
  EXPECT_EQ(hero[0]->raidTime, 125);
  EXPECT_EQ(Variable("current_base"), 1);
  EXPECT_FALSE(Run().playerOnRaid);
  EXPECT_EQ(Run().raidExp, 0);
  EXPECT_EQ(Run().raidKilledEnemies, 0);

  // The body went with the return; the route's bandit is back at its post 2 s on.
  EXPECT_EQ(dead.Get(), nullptr);
  EXPECT_TRUE(e->FindGameObjectsWithTag("Enemy").empty());
  EXPECT_TRUE(Bandits(kBaseRaidRoute).empty());
  Frames(60 * 2 + 10);
  ASSERT_EQ(Bandits(kBaseRaidRoute).size(), 1u);
  const auto againId = Bandits(kBaseRaidRoute)[0]->id();
  EXPECT_FALSE(againId.index == firstId.index && againId.generation == firstId.generation);  // a new one
  const glm::vec3 post = e->Find("Waypoint15")->transform().position();
  EXPECT_NEAR(Bandits(kBaseRaidRoute)[0]->gameObject().transform().position().x, post.x, 1.0f);  // setting off
  EXPECT_EQ(Bandits(kBaseRaidRoute)[0]->gameObject().tag(), "Enemy");
  for (const auto& entry : log.entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

}  // namespace

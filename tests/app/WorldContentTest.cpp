// The bundled world props: Base and Location1 each hold an exit to the other, one wall check
// and a chapter window under "Windows"; Base has a door. Booted as the runner boots, a player
// walks through Base's exit into Location1 and back, spending one energy point each way, and
// the wall check outlines a player standing behind a see-through wall.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/GameTypes.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/audio/PlayedSounds.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/view/Outline.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/global/Variables.hpp"
#include "level/world/ChapterScreen.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/input/Input.hpp"
#include "level/cameras/CameraRotateAround.hpp"
#include "level/world/BaseGateHandler.hpp"
#include "level/world/BridgeManager.hpp"
#include "level/world/CheckForWallVisibility.hpp"
#include "level/world/DoorHandler.hpp"
#include "level/world/ExitZone.hpp"
#include "player/state/PlayerData.hpp"
#include "tests/support/app/BootedGame.hpp"
#include "tests/support/engine/TempDir.hpp"
#include "ui/windows/ChapterSwitcher.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

// The tests load bundled scenes into an engine, move or inspect their objects, and read the
// outcome from the scene tree and, where play is involved, from the globals behind G::O. Tests of
// play load Globals and tick until Base is active; tests of scene content load the level directly.
// A player is put in place by StandInPlayer, given a frame, then moved by Walk, which jumps and
// ticks so that triggers can react. Exits change the active scene over later ticks, so RunUntil
// must come before anything in the new scene is looked up.
class WorldContentTest : public ::testing::Test {
 protected:
  // Declared before the engine, so it is destroyed after it: members go in reverse order.
  engine::test::TempDir dataDir;
  // A fixed start time keeps the results from depending on the day the tests run.
  engine::ScopedClock clock{std::make_shared<engine::FakeClock>(1'800'000'000, 0)};
  // A pointer, because the engine must not be built until SetUp has set the data directory.
  std::unique_ptr<engine::Engine> e;

  void SetUp() override {
    // Must come before the engine is constructed, so that it is there from the engine's first
    // read; the 1 overwrites a value already in the environment.
    setenv("VALDRA_DATA_DIR", dataDir.path().c_str(), 1);
    e = std::make_unique<engine::Engine>();
    // The scenes hold game components, so their types are registered before a test loads one.
    RegisterGameTypes(e->types());
  }
  void TearDown() override {
    // The engine goes first, so the variable is still set for whatever it does while shutting
    // down.
    e.reset();
    unsetenv("VALDRA_DATA_DIR");
  }
  std::string Active() const { return app_test::ActiveScene(*e); }
  // A failed ASSERT here returns from this helper alone: the test is marked failed, but its caller
  // carries on with the next line.
  void RunUntil(const std::string& scene) {
    ASSERT_TRUE(app_test::RunUntilScene(*e, scene)) << Active();
    for (int i = 0; i < 120; ++i) e->Tick(1.0f / 60.0f);  // the loading screen goes
  }
  // The survivor as far as these props care: a body tagged "Player" that triggers see, with its
  // follow camera beside it; the level start's own player when the scene placed one.
  engine::GameObject* StandInPlayer(glm::vec3 at) {
    // An existing player is reused, so the scene does not end up with two bodies tagged "Player".
    // Otherwise the prefab is instantiated and its PlayerMain child used; null comes back if
    // either is missing.
    engine::GameObject* body = e->FindWithTag("Player");
    if (!body) {
      engine::GameObject* root = e->resources().Instantiate("Player/Player", nullptr);
      body = root ? root->Find("PlayerMain") : nullptr;
    }
    if (!body) return nullptr;
    // Only a body without a Rigidbody gets this one, kinematic and without gravity so that it
    // stays where a test puts it. A body that has its own keeps its settings.
    if (!body->GetComponent<engine::Rigidbody>()) {
      auto* rb = body->AddComponent<engine::Rigidbody>();
      rb->isKinematic = true;
      rb->useGravity = false;
    }
    if (!body->GetComponent<PlayerManager>()) body->AddComponent<PlayerManager>();
    body->GetComponent<PlayerManager>()->isActive = true;
    body->transform().SetPosition(at);
    return body;
  }
  // The body jumps rather than travels, so nothing between the two points is touched. A test that
  // needs a crossing must call this once for each stop on the way.
  void Walk(engine::GameObject* body, glm::vec3 to) {
    body->transform().SetPosition(to);
    for (int i = 0; i < 3; ++i) e->Tick(1.0f / 60.0f);
  }
  // Reads the current record at each call, so a test must save the value before the step that
  // spends energy.
  int Energy() const { return G::O->PlayerData->energy; }
};

TEST_F(WorldContentTest, EachLevelSceneHoldsItsExitWallCheckAndChapterWindow) {
  struct Case {
    const char* scene;
    const char* leadsTo;
  };
  for (const Case& c : {Case{"Base", "Location1"}, Case{"Location1", "Base"}}) {
    SCOPED_TRACE(c.scene);
    // A new engine for each scene, so objects of the first cannot be counted in the second.
    engine::Engine one;
    RegisterGameTypes(one.types());
    one.scenes().LoadScene(c.scene);
    int exits = 0;
    for (engine::GameObject* go : one.FindGameObjectsWithTag("ExitZone")) {
      auto* exit = go->GetComponent<ExitZone>();
      ASSERT_NE(exit, nullptr) << go->name();
      auto* box = go->GetComponent<engine::BoxCollider>();
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(box->isTrigger);
      // Counts only exits to the expected scene, as a level may have others: Base also has one to
      // Street. The next check still requires every exit's target to exist.
      exits += exit->nextScene == c.leadsTo;
      EXPECT_TRUE(one.scenes().Exists(exit->nextScene)) << exit->nextScene;
    }
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(one.FindObjectsOfType<CheckForWallVisibility>(true).size(), 1u);
    bool wall = false;
    // One collider on the layer is enough, hence the or over all of them.
    for (auto* box : one.FindObjectsOfType<engine::BoxCollider>(true))
      wall |= box->gameObject().layer() == engine::LayerMask::NameToLayer("isDisappearing");
    EXPECT_TRUE(wall);
    auto* router = one.Find("Windows")->GetComponent<WindowProcessor>();
    ASSERT_NE(router, nullptr);
    ASSERT_NE(router->chapterWindow.Get(), nullptr);
    auto* screen = router->chapterWindow->GetComponent<ChapterSwitcher>();
    ASSERT_NE(screen, nullptr);
    // The cast to the interface makes both sides the same pointer type; with several bases the
    // interface may sit at another address than the component.
    EXPECT_EQ(FindChapterScreen(one), static_cast<IChapterScreen*>(screen));
    EXPECT_FALSE(router->chapterWindow->activeSelf());
    for (auto* field : {&screen->chapterBlock1, &screen->chapterBlock2, &screen->socialBlock, &screen->backButton})
      EXPECT_NE(field->Get(), nullptr);
    auto* goOn = router->chapterWindow->Find("GoOnButton")->GetComponent<engine::Button>();
    // The tests that leave through the chapter screen invoke this button, so they depend on the
    // call wired here.
    EXPECT_EQ(goOn->onClick.wiredCallCount(), 1u);
  }
}

TEST_F(WorldContentTest, APlayerWalksFromBaseToLocation1AndBackThroughTheExits) {
  // Capturing starts before the first load, so the error check at the end covers the boot as well
  // as both trips.
  engine::LogCapture log;
  e->scenes().LoadScene("Globals");
  RunUntil("Base");
  const int energy = Energy();
  // The round trip costs two points, so a start of 1 or less could not pay for it.
  ASSERT_GT(energy, 1);

  engine::GameObject* door = e->Find("BaseWorld/Door");
  ASSERT_NE(door, nullptr);
  ASSERT_NE(door->GetComponent<DoorHandler>(), nullptr);
  engine::GameObject* body = StandInPlayer(glm::vec3(0, 0, -15));
  ASSERT_NE(body, nullptr);
  e->Tick(1.0f / 60.0f);
  // Cleared after the body's first frame, so a "door" clip found below was played during the walk
  // to the door.
  engine::PlayedSounds::Get().Clear();
  Walk(body, door->transform().position() - glm::vec3(0, 1, 0));
  bool doorSounded = false;
  for (const auto& s : engine::PlayedSounds::Get().entries()) doorSounded |= s.clip == "door";
  EXPECT_TRUE(doorSounded);

  Walk(body, e->Find("BaseWorld/ExitToLocation1")->transform().position() - glm::vec3(0, 1, 0));
  // Set within the ticks of Walk, before the new scene has become active.
  EXPECT_EQ(G::O->Variables->previousScene, "Base");
  EXPECT_TRUE(log.Contains("gotoScene"));
  // The story has begun (main step 1), so the chapter screen comes first: go on.
  if (auto* router = e->Find("Windows")->GetComponent<WindowProcessor>();
      router && router->chapterWindow && router->chapterWindow->activeSelf())
    router->chapterWindow->Find("GoOnButton")->GetComponent<engine::Button>()->onClick.Invoke();
  RunUntil("Location1");
  EXPECT_EQ(Energy(), energy - 1);
  // Location1's bridge has its progress row and is still broken.
  auto* bridge = e->FindObjectOfType<BridgeManager>();
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->bridgeID, "Location1128");
  EXPECT_FALSE(bridge->repaired());
  EXPECT_EQ(bridge->gameObject().tag(), "Bridge");
  // A row without a chest_id compares as an empty string and so cannot match the bridge.
  EXPECT_NE(G::O->Metrics->Find<MetricsTypes::GenericChestsOpenTime>(
                [](const auto& r) { return r.chest_id.value_or("") == "Location1128"; }),
            nullptr);

  // Fetched again because the scene has changed, and the old pointer belonged to the one left
  // behind.
  body = StandInPlayer(glm::vec3(0, 0, 0));
  ASSERT_NE(body, nullptr);
  Walk(body, glm::vec3(0, 0, 0));  // out of the exit it arrived at, so it fires again
  Walk(body, e->Find("Location1World/ExitToBase")->transform().position() - glm::vec3(0, 1, 0));
  EXPECT_EQ(G::O->Variables->previousScene, "Location1");
  RunUntil("Base");
  EXPECT_EQ(Energy(), energy - 2);
  for (const auto& entry : log.entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

// Base's far corner leads into the gas scene Street (through its chapter screen: at step 1 the
// street opens the table's last chapter), where the level start puts the survivor on the exit
// back to Base, and stays there.
TEST_F(WorldContentTest, BasesCornerExitLeadsIntoStreetAndItsExitBack) {
  engine::LogCapture log;
  e->scenes().LoadScene("Globals");
  RunUntil("Base");
  engine::GameObject* body = StandInPlayer(glm::vec3(-14, 0, -14));
  ASSERT_NE(body, nullptr);
  e->Tick(1.0f / 60.0f);
  engine::GameObject* toStreet = e->Find("BaseWorld/ExitToStreet");
  ASSERT_NE(toStreet, nullptr);
  Walk(body, toStreet->transform().position() - glm::vec3(0, 1, 0));
  EXPECT_EQ(G::O->Variables->previousScene, "Base");
  auto* router = e->Find("Windows")->GetComponent<WindowProcessor>();
  ASSERT_TRUE(router->chapterWindow->activeSelf());
  EXPECT_TRUE(router->chapterWindow->GetComponent<ChapterSwitcher>()->chapterBlock2->activeSelf());
  router->chapterWindow->Find("GoOnButton")->GetComponent<engine::Button>()->onClick.Invoke();
  RunUntil("Street");
  // Three more simulated seconds: the survivor arrives on an exit, and if that exit fired on
  // arrival the scene would have changed back by now.
  for (int i = 0; i < 60 * 3; ++i) e->Tick(1.0f / 60.0f);
  EXPECT_EQ(Active(), "Street");
  engine::GameObject* survivor = e->FindWithTag("Player");
  ASSERT_NE(survivor, nullptr);
  engine::GameObject* back = e->Find("StreetWorld/ExitToBase");
  ASSERT_NE(back, nullptr);
  const glm::vec3 exit = back->transform().position();
  // Only x and z are compared, so the height of the exit's pivot does not matter.
  EXPECT_LT(glm::distance(glm::vec2(survivor->transform().position().x, survivor->transform().position().z),
                          glm::vec2(exit.x, exit.z)),
            1.5f);
  for (const auto& entry : log.entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

// At main step 1 the chapters table opens chapter 1 in Location1: the exit shows the chapter
// screen, and its go-on button switches.
TEST_F(WorldContentTest, AtStepOneBasesExitShowsTheChapterScreenAndGoOnSwitches) {
  e->scenes().LoadScene("Globals");
  RunUntil("Base");
  // Set after the boot and before the exit is touched, so the chapter is chosen for step 1
  // whatever the boot left there.
  G::O->Metrics->SetVariable("main_scenario_id", 1);
  const int energy = Energy();
  engine::GameObject* body = StandInPlayer(glm::vec3(0, 0, -15));
  ASSERT_NE(body, nullptr);
  e->Tick(1.0f / 60.0f);
  Walk(body, e->Find("BaseWorld/ExitToLocation1")->transform().position() - glm::vec3(0, 1, 0));
  auto* router = e->Find("Windows")->GetComponent<WindowProcessor>();
  ASSERT_TRUE(router->chapterWindow->activeSelf());
  auto* screen = router->chapterWindow->GetComponent<ChapterSwitcher>();
  EXPECT_EQ(screen->chapterNumber, 1);
  // The street's chapter comes after it in the table, so this one shows its ordinary block with
  // its number and title.
  EXPECT_TRUE(screen->chapterBlock1->activeSelf());
  EXPECT_FALSE(screen->chapterBlock2->activeSelf());
  EXPECT_FALSE(screen->socialBlock->activeSelf());
  EXPECT_EQ(screen->chapterBlock1->Find("ChapterLabel")->GetComponent<engine::TextMesh>()->text, "Chapter 1");
  EXPECT_EQ(screen->chapterBlock1->Find("ChapterTitle")->GetComponent<engine::TextMesh>()->text, "Into the forest");
  // A second of waiting shows that the open screen holds the switch back: the scene stays Base and
  // no energy is spent until the button is pressed.
  for (int i = 0; i < 60; ++i) e->Tick(1.0f / 60.0f);
  EXPECT_EQ(Active(), "Base");
  EXPECT_EQ(Energy(), energy);
  router->chapterWindow->Find("GoOnButton")->GetComponent<engine::Button>()->onClick.Invoke();
  RunUntil("Location1");
  EXPECT_EQ(Energy(), energy - 1);
}

TEST_F(WorldContentTest, BaseHasABaseGateAndARaidGateOfBase1AndLocation1ABridge) {
  engine::Engine one;
  RegisterGameTypes(one.types());
  one.scenes().LoadScene("Base");
  struct Case {
    const char* name;
    BaseGateHandler::GateType type;
    // Solid means the collider blocks instead of being a trigger, and also that both effects are
    // on. For RaidGate isTrigger must be false and the effects active; for BaseGate the reverse.
    bool solid;
  };
  for (const Case& c : {Case{"BaseWorld/BaseGate", BaseGateHandler::GateType::Base, false},
                        Case{"BaseWorld/RaidGate", BaseGateHandler::GateType::Raid, true}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* gate = one.Find(c.name);
    ASSERT_NE(gate, nullptr);
    auto* handler = gate->GetComponent<BaseGateHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->gateType, c.type);
    EXPECT_EQ(handler->baseID, 1);
    EXPECT_EQ(!gate->GetComponent<engine::BoxCollider>()->isTrigger, c.solid);
    for (const char* effect : {"GatewayEffect", "GatewayEffect2"}) {
      ASSERT_NE(gate->Find(effect), nullptr) << effect;
      EXPECT_EQ(gate->Find(effect)->activeSelf(), c.solid) << effect;
    }
  }
  one.scenes().LoadScene("Location1");
  auto bridges = one.FindGameObjectsWithTag("Bridge");
  // The same engine held Base a moment ago, so a single bridge also shows that none was left over
  // from it.
  ASSERT_EQ(bridges.size(), 1u);
  auto* bridge = bridges[0]->GetComponent<BridgeManager>();
  ASSERT_NE(bridge, nullptr);
  // The size is asserted first because the next lines index entries 0 and 1.
  ASSERT_EQ(bridge->bridgeComponents->size(), 2u);
  EXPECT_EQ((*bridge->bridgeComponents)[0]->amount, 10);
  EXPECT_EQ((*bridge->bridgeComponents)[1]->itemID, 77);
  ASSERT_NE(bridge->completed.Get(), nullptr);
  EXPECT_EQ(bridge->completed->name(), "Completed");
  EXPECT_FALSE(bridge->completed->activeSelf());
  EXPECT_NE(bridge->renderer.Get(), nullptr);
  EXPECT_NE(bridges[0]->GetComponent<engine::Outline>(), nullptr);
}

TEST_F(WorldContentTest, OutThroughBasesRaidGateAndBackThroughItsBaseGate) {
  e->scenes().LoadScene("Globals");
  RunUntil("Base");
  engine::GameObject* raid = e->Find("BaseWorld/RaidGate");
  engine::GameObject* back = e->Find("BaseWorld/BaseGate");
  engine::GameObject* body = StandInPlayer(raid->transform().position() + glm::vec3(0, -1.5f, -1.5f));
  ASSERT_NE(body, nullptr);
  auto* rb = body->GetComponent<engine::Rigidbody>();
  // Velocity does not move a kinematic body, and this gate must be reached by a real contact
  // because it starts solid.
  rb->isKinematic = false;  // pushed by its velocity into the gate
  rb->useGravity = false;
  // Keeps the contact from tipping the body over.
  rb->freezeRotation = true;
  e->Tick(1.0f / 60.0f);
  for (int i = 0; i < 60; ++i) {
    // Set again each tick because the contact takes the speed away. At 4 units a second for 60
    // ticks the push could cover 4 units, well over the 1.5 to the gate.
    rb->SetVelocity({0, 0, 4});
    e->Tick(1.0f / 60.0f);
  }
  // Stops the body, so it does not drift during the walk back.
  rb->SetVelocity({0, 0, 0});
  EXPECT_TRUE(raid->GetComponent<engine::BoxCollider>()->isTrigger);  // the survivor has energy and food
  EXPECT_TRUE(G::O->Variables->playerOnRaid);
  // Three stops at z +3, 0 and -3 from the gate make a crossing against the direction of the way
  // out, with the middle one inside the trigger.
  Walk(body, back->transform().position() + glm::vec3(0, -1.5f, 3));
  Walk(body, back->transform().position() + glm::vec3(0, -1.5f, 0));
  Walk(body, back->transform().position() + glm::vec3(0, -1.5f, -3));
  EXPECT_FALSE(G::O->Variables->playerOnRaid);
  EXPECT_EQ(G::O->Metrics->GetVariable("current_base").number, 1);
}

// Location1's look-around cameras (switched off until a developer turns one on) and small movers.
TEST_F(WorldContentTest, Location1sCamerasAndSmallMoversWork) {
  e->scenes().LoadScene("Location1");
  // A tick of no length gives the scene a first frame without moving time, so the ten that follow
  // add up to 0.2 seconds. The heading of 15 belongs to that time: another tick count needs
  // another value.
  e->Tick(0.0f);
  for (int i = 0; i < 10; ++i) e->Tick(0.02f);
  engine::GameObject* turntable = e->Find("Location1World/Turntable");
  ASSERT_NE(turntable, nullptr);
  EXPECT_NEAR(CameraRotateAround::HeadingOf(turntable->transform().rotation()), 15.0f, 1e-3f);
  // The decal went flush against the wall in front of it, once.
  engine::GameObject* decal = e->Find("Location1World/WallDecal");
  // The wall's face lies 0.5 from its centre, and the decal is expected another 0.05 out from it.
  const float wallFace = e->Find("Location1World/Wall")->transform().position().x - 0.5f;
  EXPECT_NEAR(decal->transform().position().x, wallFace - 0.05f, 1e-3f);
  EXPECT_EQ(e->Find("Location1World/SizedPanel")->GetComponent<engine::RectTransform>()->sizeDelta, glm::vec2(100, 100));

  engine::GameObject* orbit = e->Find("Location1World")->Find("OrbitCamera");
  orbit->SetActive(true);
  e->Tick(0.02f);
  // Checks the distance only, about 5.1, since the angle depends on how far the orbit has turned.
  EXPECT_NEAR(glm::length(orbit->transform().position() - turntable->transform().position()), std::sqrt(26.0f), 1e-3f);
  // Switched off again so that it is not running alongside the next camera.
  orbit->SetActive(false);

  engine::GameObject* fly = e->Find("Location1World")->Find("FlyCamera");
  fly->SetActive(true);
  const glm::vec3 from = fly->transform().position();
  engine::Input::Of(*e).SetAxis("Vertical", 1.0f);
  for (int i = 0; i < 25; ++i) e->Tick(0.02f);
  engine::Input::Of(*e).SetAxis("Vertical", 0.0f);
  // One step fewer than the ticks is expected: 2 * 0.02 * 24 = 0.96. A full 25 steps would give
  // 1.0, which the tolerance of 0.05 also accepts.
  EXPECT_NEAR(fly->transform().position().z - from.z, 2.0f * 0.02f * 24, 0.05f);  // its speed along its forward
}

TEST_F(WorldContentTest, BasesWallCheckOutlinesThePlayerBehindItsWall) {
  e->scenes().LoadScene("Globals");
  RunUntil("Base");
  engine::GameObject* wall = e->Find("BaseWorld/BaseWall");
  ASSERT_NE(wall, nullptr);
  // The follow camera looks from 5 behind and 4 above: standing just past the wall hides the player.
  engine::GameObject* body = StandInPlayer(wall->transform().position() + glm::vec3(0, -1.5f, 2.0f));
  ASSERT_NE(body, nullptr);
  auto* check = e->FindObjectOfType<CheckForWallVisibility>();
  ASSERT_NE(check, nullptr);
  // Called once the body exists, so that the check works with this player and its camera.
  check->SetPlayerAndCamera();
  for (int i = 0; i < 30; ++i) e->Tick(1.0f / 60.0f);  // the camera settles
  EXPECT_TRUE(body->GetComponent<engine::Outline>()->highlighted);
  // From 2 past the wall to 8 before it. With the camera 5 behind, the first spot puts it at -3,
  // across the wall from the player; here it comes to -13, on the same side, so the outline must
  // go.
  body->transform().SetPosition(wall->transform().position() + glm::vec3(0, -1.5f, -8.0f));
  for (int i = 0; i < 60; ++i) e->Tick(1.0f / 60.0f);
  EXPECT_FALSE(body->GetComponent<engine::Outline>()->highlighted);
}

}  // namespace

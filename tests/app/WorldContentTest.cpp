// The bundled world props: Base and Location1 each hold an exit to the other, one wall check
// and a chapter window under "Windows"; Base has a door. Booted as the runner boots, a player
// walks through Base's exit into Location1 and back, spending one energy point each way, and
// the wall check outlines a player standing behind a see-through wall.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/GameTypes.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/audio/PlayedSounds.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/view/Outline.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/global/Variables.hpp"
#include "level/world/ChapterScreen.hpp"
#include "level/world/CheckForWallVisibility.hpp"
#include "level/world/DoorHandler.hpp"
#include "level/world/ExitZone.hpp"
#include "player/state/PlayerData.hpp"
#include "tests/support/engine/TempDir.hpp"
#include "ui/windows/ChapterSwitcher.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

class WorldContentTest : public ::testing::Test {
 protected:
  engine::test::TempDir dataDir;
  engine::ScopedClock clock{std::make_shared<engine::FakeClock>(1'800'000'000, 0)};
  std::unique_ptr<engine::Engine> e;

  void SetUp() override {
    setenv("VALDRA_DATA_DIR", dataDir.path().c_str(), 1);
    e = std::make_unique<engine::Engine>();
    RegisterGameTypes(e->types());
  }
  void TearDown() override {
    e.reset();
    unsetenv("VALDRA_DATA_DIR");
  }
  std::string Active() const { return e->scenes().activeScene() ? e->scenes().activeScene()->name() : ""; }
  void RunUntil(const std::string& scene) {
    for (int i = 0; i < 900 && Active() != scene; ++i) e->Tick(1.0f / 60.0f);
    ASSERT_EQ(Active(), scene);
    for (int i = 0; i < 120; ++i) e->Tick(1.0f / 60.0f);  // the loading screen goes
  }
  // The survivor as far as these props care: a body tagged "Player" that triggers see, with its
  // follow camera beside it.
  // The level start's own player when the scene placed one.
  engine::GameObject* StandInPlayer(glm::vec3 at) {
    engine::GameObject* body = e->FindWithTag("Player");
    if (!body) {
      engine::GameObject* root = e->resources().Instantiate("Player/Player", nullptr);
      body = root ? root->Find("PlayerMain") : nullptr;
    }
    if (!body) return nullptr;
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
  void Walk(engine::GameObject* body, glm::vec3 to) {
    body->transform().SetPosition(to);
    for (int i = 0; i < 3; ++i) e->Tick(1.0f / 60.0f);
  }
  int Energy() const { return G::O->PlayerData->energy; }
};

TEST_F(WorldContentTest, EachLevelSceneHoldsItsExitWallCheckAndChapterWindow) {
  struct Case {
    const char* scene;
    const char* leadsTo;
  };
  for (const Case& c : {Case{"Base", "Location1"}, Case{"Location1", "Base"}}) {
    SCOPED_TRACE(c.scene);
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
      exits += exit->nextScene == c.leadsTo;
      EXPECT_TRUE(one.scenes().Exists(exit->nextScene)) << exit->nextScene;
    }
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(one.FindObjectsOfType<CheckForWallVisibility>(true).size(), 1u);
    bool wall = false;
    for (auto* box : one.FindObjectsOfType<engine::BoxCollider>(true))
      wall |= box->gameObject().layer() == engine::LayerMask::NameToLayer("isDisappearing");
    EXPECT_TRUE(wall);
    auto* router = one.Find("Windows")->GetComponent<WindowProcessor>();
    ASSERT_NE(router, nullptr);
    ASSERT_NE(router->chapterWindow.Get(), nullptr);
    auto* screen = router->chapterWindow->GetComponent<ChapterSwitcher>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(FindChapterScreen(one), static_cast<IChapterScreen*>(screen));
    EXPECT_FALSE(router->chapterWindow->activeSelf());
    for (auto* field : {&screen->chapterBlock1, &screen->chapterBlock2, &screen->socialBlock, &screen->backButton})
      EXPECT_NE(field->Get(), nullptr);
    auto* goOn = router->chapterWindow->Find("GoOnButton")->GetComponent<engine::Button>();
    EXPECT_EQ(goOn->onClick.wiredCallCount(), 1u);
  }
}

TEST_F(WorldContentTest, APlayerWalksFromBaseToLocation1AndBackThroughTheExits) {
  engine::LogCapture log;
  e->scenes().LoadScene("Globals");
  RunUntil("Base");
  const int energy = Energy();
  ASSERT_GT(energy, 1);

  engine::GameObject* door = e->Find("BaseWorld/Door");
  ASSERT_NE(door, nullptr);
  ASSERT_NE(door->GetComponent<DoorHandler>(), nullptr);
  engine::GameObject* body = StandInPlayer(glm::vec3(0, 0, -15));
  ASSERT_NE(body, nullptr);
  e->Tick(1.0f / 60.0f);
  engine::PlayedSounds::Get().Clear();
  Walk(body, door->transform().position() - glm::vec3(0, 1, 0));
  bool doorSounded = false;
  for (const auto& s : engine::PlayedSounds::Get().entries()) doorSounded |= s.clip == "door";
  EXPECT_TRUE(doorSounded);

  Walk(body, e->Find("BaseWorld/ExitToLocation1")->transform().position() - glm::vec3(0, 1, 0));
  EXPECT_EQ(G::O->Variables->previousScene, "Base");
  EXPECT_TRUE(log.Contains("gotoScene"));
  RunUntil("Location1");
  EXPECT_EQ(Energy(), energy - 1);  // no chapter at this step: straight through

  body = StandInPlayer(glm::vec3(0, 0, 0));
  ASSERT_NE(body, nullptr);
  Walk(body, glm::vec3(0, 0, 0));  // out of the exit it arrived at, so it fires again
  Walk(body, e->Find("Location1World/ExitToBase")->transform().position() - glm::vec3(0, 1, 0));
  EXPECT_EQ(G::O->Variables->previousScene, "Location1");
  RunUntil("Base");
  EXPECT_EQ(Energy(), energy - 2);
  for (const auto& entry : log.entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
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
  check->SetPlayerAndCamera();
  for (int i = 0; i < 30; ++i) e->Tick(1.0f / 60.0f);  // the camera settles
  EXPECT_TRUE(body->GetComponent<engine::Outline>()->highlighted);
  body->transform().SetPosition(wall->transform().position() + glm::vec3(0, -1.5f, -8.0f));
  for (int i = 0; i < 60; ++i) e->Tick(1.0f / 60.0f);
  EXPECT_FALSE(body->GetComponent<engine::Outline>()->highlighted);
}

}  // namespace

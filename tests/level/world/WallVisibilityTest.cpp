// The survivor behind walls: frame by frame, the walls on the line from the follow camera to the
// player are listed and the player's outline is on while any is listed, going off one frame
// after the line clears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/player/PlayerManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/view/Camera.hpp"
#include "engine/view/Outline.hpp"
#include "engine/view/Renderer.hpp"
#include "level/world/CheckForWallVisibility.hpp"
#include "level/world/HiddenWalls.hpp"

namespace {

// The rule alone: which walls are listed, what the outline does, which walls are dropped.
TEST(HiddenWallsTest, FramesTable) {
  engine::Engine e;
  engine::GameObject* a = e.CreateObject("A");
  engine::GameObject* b = e.CreateObject("B");
  engine::GameObject* c = e.CreateObject("C");
  struct Frame {
    std::vector<engine::GameObject*> hits;
    bool outline;
    std::vector<engine::GameObject*> listedAfter;
    std::vector<engine::GameObject*> dropped;
  };
  const std::vector<Frame> frames{
      {{}, false, {}, {}},                         // nothing on the line
      {{a}, true, {a}, {}},                        // a wall comes: on in the same frame
      {{a, a}, true, {a}, {}},                     // listed once
      {{a, b, c}, true, {a, b, c}, {}},            // walls behind it join
      {{}, true, {}, {a, b, c}},                   // the line clears: all go in one frame, still on
      {{}, false, {}, {}},                         // off from the next
      {{b}, true, {b}, {}},
      {{c}, true, {c}, {b}},                       // one leaves as another comes
  };
  HiddenWalls walls;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    std::vector<engine::GameObject*> dropped;
    EXPECT_EQ(walls.Step(frames[i].hits, dropped), frames[i].outline);
    std::vector<engine::GameObject*> listed;
    for (const auto& h : walls.walls()) listed.push_back(h.Get());
    EXPECT_EQ(listed, frames[i].listedAfter);
    EXPECT_EQ(dropped, frames[i].dropped);
  }
  // A destroyed wall leaves the list without being handed back.
  std::vector<engine::GameObject*> dropped;
  e.DestroyImmediate(c);
  EXPECT_TRUE(walls.Step({}, dropped));
  EXPECT_TRUE(walls.walls().empty());
  EXPECT_TRUE(dropped.empty());
}

class WallVisibilityTest : public ::testing::Test {
 protected:
  engine::Engine e;
  engine::GameObject* body = nullptr;
  engine::Outline* outline = nullptr;
  PlayerManager* character = nullptr;
  CheckForWallVisibility* check = nullptr;
  std::vector<engine::GameObject*> walls;
  const int wallLayer = engine::LayerMask::NameToLayer("isDisappearing");

  void SetUp() override {
    ASSERT_GE(wallLayer, 0);
    auto* root = e.CreateObject("Player");
    body = e.CreateObject("PlayerMain", root);
    body->SetTag("Player");
    outline = body->AddComponent<engine::Outline>();
    character = body->AddComponent<PlayerManager>();
    character->isActive = true;
    auto* cam = e.CreateObject("PlayerCamera", root);
    cam->transform().SetPosition({0, 1, -10});  // level with the target point, 10 behind
    cam->AddComponent<engine::Camera>();
    check = e.CreateObject("WallCheck")->AddComponent<CheckForWallVisibility>();
    for (float z : {-2.0f, -4.0f, -6.0f}) walls.push_back(Wall("Wall" + std::to_string(int(-z)), z));
    for (auto* w : walls) Off(w);
    check->SetPlayerAndCamera();
  }
  engine::GameObject* Wall(const std::string& name, float z, int layer = -1) {
    auto* w = e.CreateObject(name);
    w->SetLayer(layer < 0 ? wallLayer : layer);
    w->transform().SetPosition({0, 1, z});
    w->AddComponent<engine::BoxCollider>()->size = glm::vec3(4, 4, 0.2f);
    w->AddComponent<engine::Renderer>();
    return w;
  }
  void On(engine::GameObject* w) { w->transform().SetPosition({0, 1, w->transform().position().z}); }
  void Off(engine::GameObject* w) { w->transform().SetPosition({20, 1, w->transform().position().z}); }
  void Frame() { e.Tick(0.02f); }
  std::size_t Listed() const { return check->hiddenWalls.walls().size(); }
};

TEST_F(WallVisibilityTest, BindsToThePlayersCameraOutlineAndCharacter) {
  EXPECT_EQ(check->player.Get(), body);
  EXPECT_EQ(check->playerCamera.Get(), e.Find("Player/PlayerCamera")->GetComponent<engine::Camera>());
  EXPECT_EQ(check->playerHighlightEffect.Get(), outline);
  EXPECT_EQ(check->ch.Get(), character);
  Frame();
  EXPECT_FLOAT_EQ(check->RayLength, 10.0f);
}

TEST_F(WallVisibilityTest, NoWallOnTheLineKeepsTheOutlineOff) {
  Wall("Fence", -3.0f, engine::LayerMask::NameToLayer("Default"));  // solid, but not see-through
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Listed(), 0u);
  EXPECT_FALSE(outline->highlighted);
}

TEST_F(WallVisibilityTest, OneWallOnThenOffOneFrameAfterItLeaves) {
  On(walls[0]);
  Frame();
  EXPECT_EQ(Listed(), 1u);
  EXPECT_TRUE(outline->highlighted);
  walls[0]->GetComponent<engine::Renderer>()->SetEnabled(false);  // as if faded
  Off(walls[0]);
  Frame();
  EXPECT_EQ(Listed(), 0u);
  EXPECT_TRUE(outline->highlighted);  // the frame it leaves
  EXPECT_TRUE(walls[0]->GetComponent<engine::Renderer>()->enabled());  // switched on as it is dropped
  Frame();
  EXPECT_FALSE(outline->highlighted);
}

TEST_F(WallVisibilityTest, ThreeWallsAreAllListedAndAllDroppedInOneFrame) {
  On(walls[1]);
  Frame();
  ASSERT_EQ(Listed(), 1u);
  for (auto* w : walls) On(w);
  Frame();
  EXPECT_EQ(Listed(), 3u);  // the listed one stays, those before and behind it join
  Frame();
  EXPECT_EQ(Listed(), 3u);
  for (auto* w : walls) Off(w);
  Frame();
  EXPECT_EQ(Listed(), 0u);
  EXPECT_TRUE(outline->highlighted);
  Frame();
  EXPECT_FALSE(outline->highlighted);
}

TEST_F(WallVisibilityTest, ADeadSurvivorIsNotCheckedAndTheOutlineKeepsItsState) {
  On(walls[0]);
  Frame();
  ASSERT_TRUE(outline->highlighted);
  character->isActive = false;
  Off(walls[0]);
  Frame();
  Frame();
  EXPECT_TRUE(outline->highlighted);
  EXPECT_EQ(Listed(), 1u);
}

TEST_F(WallVisibilityTest, APlayerWithoutAnOutlineStillHasItsWallsListed) {
  e.Destroy(outline);
  Frame();
  check->SetPlayerAndCamera();
  EXPECT_EQ(check->playerHighlightEffect.Get(), nullptr);
  On(walls[2]);
  Frame();
  EXPECT_EQ(Listed(), 1u);
}

TEST_F(WallVisibilityTest, UnboundOrWithoutCameraItChecksNothing) {
  auto* idle = e.CreateObject("IdleCheck")->AddComponent<CheckForWallVisibility>();
  On(walls[0]);
  Frame();
  EXPECT_TRUE(idle->hiddenWalls.walls().empty());
  e.Destroy(e.Find("Player/PlayerCamera"));
  Frame();
  idle->SetPlayerAndCamera();
  EXPECT_EQ(idle->playerCamera.Get(), nullptr);
  Frame();
  EXPECT_TRUE(idle->hiddenWalls.walls().empty());
}

}  // namespace

// Kinematic bodies moved by their transforms: a move is travelled through the step, so the body
// pushes dynamic bodies at its own speed; a jump (Teleport, a new parent, a collider enabled
// again somewhere else, a move too fast to travel, a navigation agent's Warp) places it
// without pushing anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/support/engine/NavGeometry.hpp"

namespace engine::test {
namespace {

class KinematicMotionTest : public ::testing::Test {
 protected:
  Engine e;
  float dt = 0.0f;

  void SetUp() override {
    dt = e.time().fixedDeltaTime;
    GameObject* ground = e.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {100, 1, 100};
  }
  // A unit box standing on the ground at x.
  GameObject* Box(const std::string& name, float x, bool kinematic) {
    GameObject* go = e.CreateObject(name);
    go->transform().SetPosition({x, 0.5f, 0});
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>()->isKinematic = kinematic;
    return go;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) e.Tick(dt);
  }
};

TEST_F(KinematicMotionTest, AMovedBodyPushesAtItsOwnSpeed) {
  GameObject* pushed = Box("Pushed", 0.0f, false);
  GameObject* pusher = Box("Pusher", -1.5f, true);  // half a metre short of the pushed box
  Steps(10);                                         // the pushed box settles on the ground
  const glm::vec3 speed(2.0f, 0.0f, 0.0f);
  float deepest = 0.0f;
  const int steps = static_cast<int>(1.0f / dt + 0.5f);
  for (int i = 0; i < steps; ++i) {
    pusher->transform().SetPosition(pusher->transform().position() + speed * dt);
    Steps(1);
    const float overlap = (pusher->transform().position().x + 0.5f) - (pushed->transform().position().x - 0.5f);
    deepest = std::max(deepest, overlap);
  }
  EXPECT_GE(pushed->GetComponent<Rigidbody>()->velocity().x, 1.9f);
  EXPECT_LE(deepest, 0.01f);
  EXPECT_GT(pushed->transform().position().x, 1.0f);  // it went, not only sped up at the end
}

// Each jump puts the pusher face to face with the box, from 1.5 m away (a travelled move would
// be 75 m/s) or, for the move too fast to travel, from nine (450 m/s).
TEST_F(KinematicMotionTest, AJumpPushesNothingTable) {
  const glm::vec3 faceToFace(-1.0f, 0.5f, 0.0f);
  struct Case {
    const char* what;
    float fromX;
    std::function<void(GameObject& pusher)> jump;
    bool pushes;
  };
  const std::vector<Case> cases{
      {"Teleport", -2.5f, [&](GameObject& p) { p.transform().Teleport(faceToFace); }, false},
      {"Teleport with a turn", -2.5f, [&](GameObject& p) { p.transform().Teleport(faceToFace, glm::quat(1, 0, 0, 0)); }, false},
      {"a new parent", -2.5f,
       [this](GameObject& p) {
         GameObject* holder = e.CreateObject("Holder");
         holder->transform().SetPosition({1.5f, 0.0f, 0.0f});
         p.SetParent(holder, false);  // local (-2.5, 0.5, 0) under a holder at x = 1.5
       },
       false},
      {"enabled again elsewhere", -2.5f,
       [&](GameObject& p) {
         p.GetComponent<BoxCollider>()->SetEnabled(false);
         p.transform().SetPosition(faceToFace);
         p.GetComponent<BoxCollider>()->SetEnabled(true);
       },
       false},
      {"a move too fast to travel", -10.0f, [&](GameObject& p) { p.transform().SetPosition(faceToFace); }, false},
      // The yardstick: the same 1.5 m as a move are travelled, and the box flies.
      {"a move", -2.5f, [&](GameObject& p) { p.transform().SetPosition(faceToFace); }, true},
  };
  for (const Case& c : cases) {
    GameObject* pushed = Box("Pushed", 0.0f, false);
    GameObject* pusher = Box("Pusher", c.fromX, true);
    Steps(10);
    c.jump(*pusher);
    Steps(1);
    EXPECT_NEAR(glm::distance(pusher->transform().position(), faceToFace), 0.0f, 1e-4f) << c.what;
    const float v = glm::length(pushed->GetComponent<Rigidbody>()->velocity());
    if (c.pushes) EXPECT_GT(v, 10.0f) << c.what;
    else EXPECT_LT(v, 0.1f) << c.what;
    Transform* holder = pusher->transform().parent();
    e.Destroy(pushed);
    e.Destroy(holder ? &holder->gameObject() : pusher);
    Steps(1);
  }
}

// A navigation agent's warp is a jump too: its kinematic body lands face to face with the box
// from 1.5 m away and pushes nothing.
TEST_F(KinematicMotionTest, AWarpedAgentPushesNothing) {
  Triangles ground;
  ground.Ground({-20, 0, -20}, {20, 0, 20});
  ASSERT_TRUE(NavSystem::Of(e).BuildScene(e.sceneList().EnsureActiveScene(), ground.vertices, ground.indices));
  GameObject* pushed = Box("Pushed", 0.0f, false);
  GameObject* walker = e.CreateObject("Walker");
  walker->transform().SetPosition({-2.5f, 0.0f, 0.0f});
  walker->AddComponent<BoxCollider>()->center = {0, 0.5f, 0};
  walker->AddComponent<Rigidbody>()->isKinematic = true;
  auto* agent = walker->AddComponent<NavMeshAgent>();
  Steps(10);
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->Warp({-1.0f, 0.0f, 0.0f}));
  Steps(1);
  EXPECT_NEAR(walker->transform().position().x, -1.0f, 1e-3f);
  EXPECT_LT(glm::length(pushed->GetComponent<Rigidbody>()->velocity()), 0.1f);
}

}  // namespace
}  // namespace engine::test

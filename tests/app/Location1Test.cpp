// The bundled Location1: its navmesh is built from the walkable colliders at load, and a
// character walks from Waypoint5 to Waypoint6 around the wall a ray between them hits.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/GameTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/core/Layers.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/view/Renderer.hpp"
#include "engine/scene/SceneManager.hpp"

namespace {

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec3(a.x - b.x, 0, a.z - b.z)); }

class Location1Test : public ::testing::Test {
 protected:
  engine::LogCapture log;
  engine::Engine e;
  engine::Scene* scene = nullptr;
  void SetUp() override {
    RegisterGameTypes(e.types());
    scene = &e.scenes().LoadScene("Location1");
  }
};

TEST_F(Location1Test, ItsNavmeshIsBuiltAtLoad) {
  EXPECT_NE(engine::NavSystem::Of(e).meshOf(*scene), nullptr);
  for (const char* name : {"Waypoint3", "Waypoint5", "Waypoint6"}) {
    engine::GameObject* w = e.Find(name);
    ASSERT_NE(w, nullptr) << name;
    EXPECT_EQ(w->tag(), "Waypoint");
    auto* volume = w->GetComponent<engine::BoxCollider>();
    ASSERT_NE(volume, nullptr) << name;
    EXPECT_TRUE(volume->isTrigger);
    // The walking area a character picks its destination in.
    auto* area = w->GetComponent<engine::Renderer>();
    ASSERT_NE(area, nullptr) << name;
    EXPECT_GT(area->bounds().size().x, 0.0f);
    EXPECT_GT(area->bounds().size().z, 0.0f);
  }
  engine::GameObject* points = e.Find("ResourcePoints");
  ASSERT_NE(points, nullptr);
  ASSERT_GT(points->childCount(), 0u);
  for (std::size_t i = 0; i < points->childCount(); ++i)
    EXPECT_NE(points->GetChild(i)->GetComponent<engine::Renderer>(), nullptr) << points->GetChild(i)->name();
}

TEST_F(Location1Test, ACharacterWalksFromWaypoint5ToWaypoint6AroundTheWall) {
  const glm::vec3 from = e.Find("Waypoint5")->transform().position();
  const glm::vec3 to = e.Find("Waypoint6")->transform().position();
  engine::GameObject* wall = e.Find("Location1World/Wall");
  ASSERT_NE(wall, nullptr);
  const glm::vec3 wallAt = wall->transform().position();
  const glm::vec3 wallHalf = wall->GetComponent<engine::BoxCollider>()->size * 0.5f;

  // The straight way is blocked: a ray on the default layers from one waypoint to the other
  // meets the wall.
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(e, from, to - from, hit, glm::length(to - from), engine::LayerMask::DefaultLayers()));
  EXPECT_EQ(hit.gameObject(), wall);

  engine::GameObject* character = e.resources().Instantiate("Characters/Character", nullptr);
  ASSERT_NE(character, nullptr);
  auto* agent = character->GetComponent<engine::NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  ASSERT_NE(character->GetComponent<engine::Rigidbody>(), nullptr);  // and its body comes along
  ASSERT_TRUE(agent->Warp(from));
  ASSERT_TRUE(agent->SetDestination(to));

  float walked = 0;
  glm::vec3 last = character->transform().position();
  int frames = 0;
  auto arrived = [&] { return !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance(); };
  for (; frames < 900 && !arrived(); ++frames) {
    e.Tick(1.0f / 30.0f);
    const glm::vec3 p = character->transform().position();
    walked += Flat(p, last);
    last = p;
    EXPECT_FALSE(std::abs(p.x - wallAt.x) < wallHalf.x && std::abs(p.z - wallAt.z) < wallHalf.z) << "inside the wall";
  }
  ASSERT_LT(frames, 900) << "never arrived";
  EXPECT_LE(Flat(last, to), agent->stoppingDistance() + 0.1f);
  EXPECT_GT(walked, Flat(from, to) + 2.0f);  // around the wall, not through it
}

}  // namespace

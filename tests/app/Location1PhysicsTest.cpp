// Location1's sample physics content: the ground holds a falling crate, the see-through wall
// stands between the waypoints for a cast on its layer, and a waypoint's trigger sees a body
// that walks into it.
#include <gtest/gtest.h>

#include "app/GameTypes.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace {

class Walker : public engine::Behaviour {
 public:
  std::vector<std::string> entered;
  void OnTriggerEnter(engine::Collider& other) override { entered.push_back(other.gameObject().name()); }
};

class Location1PhysicsTest : public ::testing::Test {
 protected:
  engine::test::TempDir dataDir;
  void SetUp() override { setenv("VALDRA_DATA_DIR", dataDir.path().c_str(), 1); }
  void TearDown() override { unsetenv("VALDRA_DATA_DIR"); }
};

TEST_F(Location1PhysicsTest, GroundWallAndWaypointsWork) {
  engine::Engine e;
  RegisterGameTypes(e.types());
  e.scenes().LoadScene("Location1");
  engine::GameObject* wall = e.Find("Location1World/Wall");
  engine::GameObject* from = e.Find("Location1World/Waypoint5");
  engine::GameObject* to = e.Find("Location1World/Waypoint6");
  engine::GameObject* crate = e.Find("Location1World/Crate");
  ASSERT_TRUE(wall && from && to && crate);
  EXPECT_EQ(wall->layer(), engine::LayerMask::NameToLayer("isDisappearing"));
  EXPECT_EQ(to->layer(), engine::LayerMask::NameToLayer("Waypoints"));

  engine::RaycastHit hit;
  const glm::vec3 a = from->transform().position(), b = to->transform().position();
  ASSERT_TRUE(engine::Physics::Linecast(e, a, b, &hit, engine::LayerMask::GetMask({"isDisappearing"})));
  EXPECT_EQ(hit.gameObject(), wall);
  ASSERT_TRUE(engine::Physics::Linecast(e, a, b, &hit, engine::LayerMask::DefaultLayers()));
  EXPECT_EQ(hit.gameObject(), wall);  // the waypoint triggers are not among the default layers
  ASSERT_TRUE(engine::Physics::Linecast(e, a - glm::vec3(3, 0, 0), b, &hit, engine::AllLayers));
  EXPECT_EQ(hit.gameObject(), from);  // but casts on every layer hit triggers

  engine::GameObject* walker = e.CreateObject("Walker");
  walker->transform().SetPosition({6, 1, 6});
  walker->AddComponent<engine::SphereCollider>()->radius = 0.4f;
  walker->AddComponent<engine::Rigidbody>()->isKinematic = true;
  auto* listener = walker->AddComponent<Walker>();
  for (int i = 0; i < 120; ++i) {
    walker->transform().SetPosition({6, 1, 6 - 0.05f * i});  // walks into Waypoint6
    e.Tick(1.0f / 60.0f);
  }
  EXPECT_EQ(listener->entered, std::vector<std::string>{"Waypoint6"});
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);  // fell from 4 m onto the ground
}

}  // namespace

// World values bounded at the content load: every collider size and centre, the rigid body's
// mass, the navigation agent's sizes and speeds and the player controller's speeds fail the
// load beyond their limits, NaN and infinity included, naming the file, the object's path and
// the field; values at the limits load. Values set from code beyond them are clamped or
// refused with one warning, as each header says.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/view/ThirdPersonController.hpp"

namespace engine::test {
namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

class FieldLimitsTest : public ::testing::Test {
 protected:
  Engine e;
  LogCapture log;
  void SetUp() override { RegisterEngineTypes(e.types()); }
  // The component as the only one of "Yard/Crate".
  void Build(const nlohmann::json& component) {
    nlohmann::json crate = {{"name", "Crate"}, {"components", nlohmann::json::array({component})}};
    nlohmann::json objects = nlohmann::json::array({{{"name", "Yard"}, {"children", nlohmann::json::array({crate})}}});
    e.scenes().Build(objects, "scenes/Limits.json", e.sceneList().EnsureActiveScene(), nullptr);
  }
};

nlohmann::json With(const char* type, const char* field, nlohmann::json value) {
  nlohmann::json c = {{"type", type}, {field, std::move(value)}};
  if (std::string(type) == "MeshCollider") c["triangles"] = {0, 1, 2};
  return c;
}
// One value of one field of one component type.
struct FieldValue {
  const char* type;
  const char* field;
  nlohmann::json value;
  std::string Name() const { return std::string(type) + "." + field + " = " + value.dump(); }
};

nlohmann::json Vec(float x, float y, float z) { return nlohmann::json::array({x, y, z}); }
nlohmann::json Mesh(float far) { return nlohmann::json::array({Vec(0, 0, 0), Vec(far, 0, 0), Vec(0, 0, 1)}); }

TEST_F(FieldLimitsTest, ValuesBeyondTheirLimitsFailTheLoadNamingFileObjectAndFieldTable) {
  const std::vector<FieldValue> cases{
      {"BoxCollider", "size", Vec(1, 2e4f, 1)},
      {"BoxCollider", "size", Vec(1, 1, -0.5f)},
      {"BoxCollider", "size", Vec(kNaN, 1, 1)},
      {"BoxCollider", "center", Vec(0, 1.5e4f, 0)},
      {"BoxCollider", "center", Vec(0, 0, -kInf)},
      {"SphereCollider", "radius", 2e4f},
      {"SphereCollider", "radius", kNaN},
      {"SphereCollider", "center", Vec(-2e4f, 0, 0)},
      {"CapsuleCollider", "radius", kInf},
      {"CapsuleCollider", "height", 1e5f},
      {"CapsuleCollider", "height", -1.0f},
      {"CapsuleCollider", "center", Vec(0, kNaN, 0)},
      {"MeshCollider", "vertices", Mesh(2e4f)},
      {"MeshCollider", "vertices", Mesh(kNaN)},
      {"Rigidbody", "mass", 0.0f},
      {"Rigidbody", "mass", 2e6f},
      {"Rigidbody", "mass", kNaN},
      {"Rigidbody", "mass", kInf},
      {"NavMeshAgent", "speed", 1e3f},
      {"NavMeshAgent", "speed", kNaN},
      {"NavMeshAgent", "radius", 5.0f},
      {"NavMeshAgent", "stoppingDistance", 2e4f},
      {"NavMeshAgent", "stoppingDistance", -kInf},
      {"NavMeshAgent", "height", kInf},
      {"ThirdPersonController", "walkSpeed", 1e3f},
      {"ThirdPersonController", "runSpeed", kNaN},
      {"ThirdPersonController", "runSpeed", -1.0f},
      {"ThirdPersonController", "turnSpeed", 1e5f},
  };
  for (const FieldValue& c : cases) {
    const std::string what = c.Name();
    try {
      Build(With(c.type, c.field, c.value));
      ADD_FAILURE() << what << ": loaded";
    } catch (const ContentError& error) {
      const std::string message = error.what();
      for (const std::string& part : {std::string("scenes/Limits.json"), std::string("Yard"), std::string("Crate"),
                                      std::string(".components[0].") + c.field})
        EXPECT_NE(message.find(part), std::string::npos) << what << ": " << message;
    }
  }
}

TEST_F(FieldLimitsTest, ValuesAtTheirLimitsLoadTable) {
  const std::vector<FieldValue> cases{
      {"BoxCollider", "size", Vec(1e4f, 0, 1e4f)},      {"BoxCollider", "center", Vec(-1e4f, 1e4f, 0)},
      {"SphereCollider", "radius", 1e4f},               {"SphereCollider", "center", Vec(0, 0, 1e4f)},
      {"CapsuleCollider", "radius", 0.0f},              {"CapsuleCollider", "height", 1e4f},
      {"MeshCollider", "vertices", Mesh(-1e4f)},        {"Rigidbody", "mass", 1e6f},
      {"Rigidbody", "mass", 1e-3f},                     {"NavMeshAgent", "speed", 100.0f},
      {"NavMeshAgent", "radius", 1.0f},                 {"NavMeshAgent", "stoppingDistance", 1e4f},
      {"ThirdPersonController", "walkSpeed", 100.0f}, {"ThirdPersonController", "turnSpeed", 36000.0f},
  };
  for (const FieldValue& c : cases) EXPECT_NO_THROW(Build(With(c.type, c.field, c.value))) << c.Name();
}

// From code: the speeds are clamped, the mass and a shape are refused, each with one warning
// however many frames pass.
TEST_F(FieldLimitsTest, ValuesCodeSetsBeyondTheirLimitsAreClampedOrRefusedOnceTable) {
  GameObject* go = e.CreateObject("Crate");
  auto* box = go->AddComponent<BoxCollider>();
  auto* rb = go->AddComponent<Rigidbody>();
  rb->useGravity = false;
  auto* controller = go->AddComponent<ThirdPersonController>();
  e.Tick(0.02f);

  rb->mass = 5e6f;
  box->size = glm::vec3(1, 3e4f, 1);
  controller->runSpeed = kInf;
  for (int i = 0; i < 5; ++i) {
    controller->Move({0, 1}, 0.02f);
    e.Tick(0.02f);
  }
  EXPECT_EQ(rb->mass, 1.0f);  // the last one kept
  EXPECT_EQ(log.Count("Rigidbody mass"), 1u);
  EXPECT_EQ(log.Count("collider shape refused"), 1u);
  glm::vec3 lo, hi;
  PhysicsSystem::Of(e).world().GetBounds(box->body(), lo, hi);
  EXPECT_LT(hi.y - lo.y, 2.0f);  // the last shape kept
  EXPECT_EQ(controller->runSpeed, ThirdPersonController::kSpeedLimit.max);
  EXPECT_EQ(log.Count("runSpeed"), 1u);

  GameObject* walker = e.CreateObject("Walker");
  auto* agent = walker->AddComponent<NavMeshAgent>();
  agent->SetSpeed(500.0f);
  agent->SetStoppingDistance(kNaN);
  EXPECT_EQ(agent->speed(), 100.0f);
  EXPECT_EQ(agent->stoppingDistance(), 0.0f);
  EXPECT_EQ(log.Count("NavMeshAgent on 'Walker': speed"), 1u);
  EXPECT_EQ(log.Count("NavMeshAgent on 'Walker': stoppingDistance"), 1u);
}

}  // namespace
}  // namespace engine::test

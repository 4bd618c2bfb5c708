#include "engine/view/ThirdPersonController.hpp"

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/view/Camera.hpp"
#include "engine/view/FollowCamera.hpp"
#include "engine/view/ThirdPersonInput.hpp"
#include "tests/support/engine/ExpectNear.hpp"

namespace engine {
namespace {

using test::ExpectNear;

// The player template's shape: a root holding the body and, beside it, the follow camera.
class ControllerTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* root = engine.CreateObject("Player");
  GameObject* body = engine.CreateObject("PlayerMain", root);
  GameObject* cameraObject = engine.CreateObject("PlayerCamera", root);
  ThirdPersonController* controller = body->AddComponent<ThirdPersonController>();
  ThirdPersonInput* input = body->AddComponent<ThirdPersonInput>();
  Camera* camera = cameraObject->AddComponent<Camera>();
  FollowCamera* follow = cameraObject->AddComponent<FollowCamera>();

  void SetUp() override {
    engine.SetMaxFrameTime(1.0f);  // half-second steps of the walk
    controller->walkSpeed = 2.0f;
    controller->runSpeed = 6.0f;
    follow->smoothTime = 0.0f;
  }
};

TEST_F(ControllerTest, FindsTheFollowCameraBesideTheBody) {
  EXPECT_EQ(ThirdPersonController::FollowCameraOf(*body), cameraObject);
  EXPECT_EQ(ThirdPersonController::FollowCameraOf(*root), nullptr);  // no parent
  EXPECT_EQ(ThirdPersonController::FollowCameraOf(*cameraObject), nullptr);  // not its own sibling
}

TEST_F(ControllerTest, MovementTable) {
  // Camera looking along world +Z: the stick's forward is +Z.
  cameraObject->transform().SetRotation(LookRotation({0, -1, 1}));
  follow->SetEnabled(false);
  struct Case {
    const char* what;
    glm::vec2 stick;
    float dt;
    bool lock, disable;
    glm::vec3 moved;
  } cases[] = {
      {"half stick walks", {0, 0.5f}, 0.5f, false, false, {0, 0, 1.0f}},
      {"quarter stick walks slower", {0, 0.25f}, 1.0f, false, false, {0, 0, 1.0f}},
      {"full stick runs", {0, 1}, 0.5f, false, false, {0, 0, 3.0f}},
      {"three-quarter stick between", {0.75f, 0}, 1.0f, false, false, {4.0f, 0, 0}},
      {"longer stick runs no faster", {3, 4}, 1.0f, false, false, {3.6f, 0, 4.8f}},
      {"backwards", {0, -1}, 0.5f, false, false, {0, 0, -3.0f}},
      {"locked stands", {0, 1}, 0.5f, true, false, {0, 0, 0}},
      {"disabled stands", {0, 1}, 0.5f, false, true, {0, 0, 0}},
      {"dt 0 stands", {0, 1}, 0.0f, false, false, {0, 0, 0}},
      {"negative dt stands", {0, 1}, -0.1f, false, false, {0, 0, 0}},
      {"zero stick stands", {0, 0}, 0.5f, false, false, {0, 0, 0}},
      {"NaN stick stands", {std::numeric_limits<float>::quiet_NaN(), 1}, 0.5f, false, false, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    body->transform().SetPosition({0, 0, 0});
    const glm::quat facing = body->transform().rotation();
    controller->lockMovement = c.lock;
    controller->SetEnabled(!c.disable);
    controller->Move(c.stick, c.dt);
    ExpectNear(body->transform().position(), c.moved);
    if (c.moved == glm::vec3(0)) {
      EXPECT_EQ(body->transform().rotation(), facing);  // no turn either
    }
  }
}

TEST_F(ControllerTest, StickFollowsTheCamerasHeadingAndTheBodyFacesItsMotion) {
  // Camera looking along world +X from above: forward on the stick walks +X, right walks -Z.
  cameraObject->transform().SetRotation(LookRotation({1, -2, 0}));
  follow->SetEnabled(false);
  controller->turnSpeed = 90.0f;
  controller->Move({0, 1}, 0.5f);
  ExpectNear(body->transform().position(), {3, 0, 0});
  // Turned 45 degrees of the 90 towards +X in half a second.
  EXPECT_NEAR(Angle(body->transform().rotation(), glm::quat(1, 0, 0, 0)), 45.0f, 1e-2f);
  controller->Move({0, 1}, 1.0f);
  ExpectNear(body->transform().rotation() * kForward, {1, 0, 0});
  ExpectNear(body->transform().rotation() * kUp, kUp);
  // Stopping keeps the facing.
  const glm::quat facing = body->transform().rotation();
  controller->Move({0, 0}, 1.0f);
  EXPECT_EQ(body->transform().rotation(), facing);
  controller->Move({1, 0}, 0.5f);
  ExpectNear(body->transform().position(), {9, 0, -3});
}

// A dynamic body is driven through its velocity (gravity keeps the vertical part); a kinematic
// one moves with the transform.
TEST_F(ControllerTest, ARigidBodyIsDrivenByItsVelocity) {
  follow->SetEnabled(false);
  auto* rb = body->AddComponent<Rigidbody>();
  body->AddComponent<CapsuleCollider>();
  engine.Tick(0.0f);
  rb->SetVelocity({0, -1, 0});
  controller->Move({0, 1}, 0.5f);
  ExpectNear(body->transform().position(), {0, 0, 0});  // the step carries it, not the controller
  ExpectNear(rb->velocity(), {0, -1, 6}, 1e-3f);
  // The stick released, the body stops, still falling: it does not slide on at its last speed.
  controller->Move({0, 0}, 0.5f);
  ExpectNear(rb->velocity(), {0, -1, 0}, 1e-3f);
  rb->isKinematic = true;
  controller->Move({0, 1}, 0.5f);
  EXPECT_NEAR(body->transform().position().z, 3.0f, 1e-4f);
}

TEST_F(ControllerTest, WithoutACameraTheStickUsesWorldAxes) {
  engine.DestroyImmediate(cameraObject);
  controller->Move({1, 0}, 1.0f);
  ExpectNear(body->transform().position(), {6, 0, 0});
}

TEST_F(ControllerTest, InputComponentDrivesTheControllerFromTheAxesEachFrame) {
  Input& in = Input::Of(engine);
  in.SetAxis("Vertical", 1.0f);
  engine.Tick(0.5f);
  const glm::vec3 afterOne = body->transform().position();
  EXPECT_NEAR(glm::length(afterOne), 3.0f, 1e-4f);
  ExpectNear(controller->velocity(), glm::normalize(afterOne) * 6.0f);
  // The corpse copy's switch: input off, the body stands.
  input->SetEnabled(false);
  engine.Tick(0.5f);
  ExpectNear(body->transform().position(), afterOne);
  ExpectNear(controller->velocity(), {0, 0, 0});
  // A frame of zero time moves nothing.
  input->SetEnabled(true);
  engine.Tick(0.0f);
  ExpectNear(body->transform().position(), afterOne);
}

TEST_F(ControllerTest, FollowCameraKeepsItsOffsetAndLooksAtTheBody) {
  follow->offset = {0, 4, -5};
  follow->lookHeight = 1.0f;
  engine.Tick(0.1f);  // first frame: jumps to its place
  ExpectNear(cameraObject->transform().position(), {0, 4, -5});
  ExpectNear(cameraObject->transform().rotation() * kForward, glm::normalize(glm::vec3(0, -3, 5)));
  body->transform().SetPosition({2, 0, 2});
  engine.Tick(0.1f);
  ExpectNear(cameraObject->transform().position(), {2, 4, -3});
  // dt 0: nothing moves.
  body->transform().SetPosition({10, 0, 10});
  engine.Tick(0.0f);
  ExpectNear(cameraObject->transform().position(), {2, 4, -3});
  // Smoothed: part of the way, never past.
  follow->smoothTime = 0.3f;
  engine.Tick(0.1f);
  const glm::vec3 p = cameraObject->transform().position();
  EXPECT_GT(p.x, 2.0f);
  EXPECT_LT(p.x, 10.0f);
}

TEST_F(ControllerTest, FollowCameraWithoutTargetDoesNothing) {
  engine.DestroyImmediate(body);
  cameraObject->transform().SetPosition({1, 2, 3});
  engine.Tick(0.1f);
  ExpectNear(cameraObject->transform().position(), {1, 2, 3});
}

}  // namespace
}  // namespace engine

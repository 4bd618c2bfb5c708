// The bundled player template: the body walks from the movement stick relative to its follow
// camera, the camera follows, taps become world rays, and a corpse copy stands still.
#include <gtest/gtest.h>

#include "engine/EngineTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/view/AudioListener.hpp"
#include "engine/view/Camera.hpp"
#include "engine/view/FollowCamera.hpp"
#include "engine/view/Outline.hpp"
#include "engine/view/Renderer.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "engine/view/ThirdPersonInput.hpp"
#include "tests/support/engine/ContentHookStandIns.hpp"

namespace engine {
namespace {

class PlayerTemplateTest : public ::testing::Test {
 protected:
  Engine e;
  void SetUp() override {
    RegisterEngineTypes(e.types());
    test::RegisterContentHookStandIns(e.types());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Tick(1.0f / 30.0f);
  }
};

TEST_F(PlayerTemplateTest, WalksFollowsAndAnswersTaps) {
  GameObject* player = e.resources().Instantiate("Player/Player");
  ASSERT_NE(player, nullptr);
  GameObject* body = e.FindWithTag("Player");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->name(), "PlayerMain");
  EXPECT_EQ(body->layer(), 8);
  GameObject* camObject = ThirdPersonController::FollowCameraOf(*body);
  ASSERT_NE(camObject, nullptr);
  Camera* cam = Camera::main(e);
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(&cam->gameObject(), camObject);
  EXPECT_EQ(AudioListener::active(e), camObject->GetComponent<AudioListener>());

  Input& in = Input::Of(e);
  in.SetAxis("Vertical", 1.0f);  // full stick forward: runs at 4 units a second
  Frames(30);
  const glm::vec3 at = body->transform().position();
  EXPECT_NEAR(at.z, 4.0f, 1e-3f);
  EXPECT_NEAR(at.x, 0.0f, 1e-4f);
  in.SetAxis("Vertical", 0.0f);
  Frames(60);  // the camera settles behind the body
  const glm::vec3 camAt = camObject->transform().position();
  EXPECT_NEAR(glm::distance(camAt, at + glm::vec3(0, 4, -5)), 0.0f, 0.01f);

  // A tap at the centre of the screen looks at a point just above the body.
  Ray r = cam->ScreenPointToRay(glm::vec2(960, 540));
  const glm::vec3 aim = at + glm::vec3(0, 1, 0);
  const float along = glm::dot(aim - r.origin, r.direction);
  EXPECT_LT(glm::distance(r.GetPoint(along), aim), 0.02f);
  EXPECT_TRUE(body->GetComponent<Renderer>()->bounds().Contains(at + glm::vec3(0, 1.9f, 0)));
  EXPECT_FALSE(body->GetComponent<Outline>()->isShowing());
}

TEST_F(PlayerTemplateTest, CorpseCopyStandsStillAndKeepsItsOwnCamera) {
  GameObject* player = e.resources().Instantiate("Player/Player");
  Frames(1);
  GameObject* corpse = e.Instantiate(*player);
  ASSERT_NE(corpse, nullptr);
  GameObject* deadBody = corpse->Find("PlayerMain");
  GameObject* deadCamera = corpse->Find("PlayerCamera");
  ASSERT_TRUE(deadBody && deadCamera);
  deadBody->SetName("PlayerDeadBody");
  deadBody->GetComponent<ThirdPersonInput>()->SetEnabled(false);
  deadBody->GetComponent<ThirdPersonController>()->SetEnabled(false);
  auto* capsule = deadBody->GetComponent<CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_FLOAT_EQ(capsule->radius, 0.3f);  // the living body's shape
  capsule->SetEnabled(false);
  capsule->isTrigger = true;
  deadCamera->GetComponent<FollowCamera>()->SetEnabled(false);
  deadCamera->GetComponent<Camera>()->SetEnabled(false);
  deadCamera->GetComponent<AudioListener>()->SetEnabled(false);
  auto* outline = deadBody->GetComponent<Outline>();
  outline->SetHighlighted(true);
  outline->SetGlowStrength(0.4f);
  outline->SetOverlayStrength(0.5f);
  outline->SetOverlayMinIntensity(0.5f);
  // The copy's follow camera aims at the copy's body, not the living one.
  EXPECT_EQ(deadCamera->GetComponent<FollowCamera>()->target.Get(), deadBody);

  Input::Of(e).SetAxis("Horizontal", 1.0f);
  Frames(10);
  EXPECT_EQ(deadBody->transform().position(), glm::vec3(0.0f));
  EXPECT_GT(e.FindWithTag("Player")->transform().position().x, 0.5f);  // the living one walks
  EXPECT_EQ(&Camera::main(e)->gameObject(), player->Find("PlayerCamera"));
  EXPECT_TRUE(outline->isShowing());
  EXPECT_FALSE(e.FindWithTag("Player")->GetComponent<CapsuleCollider>()->isTrigger);
}

}  // namespace
}  // namespace engine

// The bullet's trail fading, and the bundled bullet template.
#include <gtest/gtest.h>

#include "combat/CombatTypes.hpp"
#include "combat/projectiles/Bullet.hpp"
#include "combat/projectiles/ExplodingProjectile.hpp"
#include "engine/EngineTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/view/TrailRenderer.hpp"

namespace {

// From full alpha the trail is transparent after 34 frames (not yet after 33) and stays so.
TEST(Bullet, TheTrailFadesToTransparentInThirtyFourFrames) {
  engine::Engine e;
  engine::GameObject* go = e.CreateObject("Trail");
  auto* trail = go->AddComponent<engine::TrailRenderer>();
  auto* bullet = go->AddComponent<Bullet>();
  ASSERT_EQ(bullet->material, trail->material());
  for (int i = 0; i < 33; ++i) e.Tick(1.0f / 60.0f);
  EXPECT_GT(trail->material()->color.a, 0.0f);
  EXPECT_NEAR(trail->material()->color.a, 1.0f - 33 * Bullet::kFadeStep, 1e-4f);
  e.Tick(1.0f / 60.0f);
  EXPECT_EQ(trail->material()->color.a, 0.0f);
  for (int i = 0; i < 5; ++i) e.Tick(1.0f / 60.0f);
  EXPECT_EQ(trail->material()->color.a, 0.0f);
  EXPECT_EQ(trail->material()->color.g, 1.0f);  // only the alpha fades
}

// Without a trail there is nothing to fade.
TEST(Bullet, WithoutATrailNothingFades) {
  engine::Engine e;
  auto* bullet = e.CreateObject("Shot")->AddComponent<Bullet>();
  e.Tick(0.1f);
  EXPECT_EQ(bullet->material, nullptr);
}

// The bundled projectile: on the layer projectiles pass, a trigger with a kinematic body, its
// hit effects present in the content, the trail with its colour and the fading.
TEST(BulletContent, TheBundledBulletIsAProjectileWithItsTrail) {
  engine::Engine e;
  engine::RegisterEngineTypes(e.types());
  RegisterCombatTypes(e.types());
  engine::GameObject* bullet = e.resources().Instantiate("Projectiles/Bullet");
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->layer(), 14);
  auto* projectile = bullet->GetComponent<ExplodingProjectile>();
  ASSERT_NE(projectile, nullptr);
  for (const std::string& effect : {projectile->impactPrefab, projectile->bloodPrefab}) {
    SCOPED_TRACE(effect);
    EXPECT_TRUE(e.resources().Exists(effect));
  }
  auto* collider = bullet->GetComponent<engine::Collider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_TRUE(collider->isTrigger);
  auto* body = bullet->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic);
  auto* trail = bullet->GetComponentInChildren<engine::TrailRenderer>();
  ASSERT_NE(trail, nullptr);
  EXPECT_FLOAT_EQ(trail->material()->color.g, 0.9f);
  EXPECT_FLOAT_EQ(trail->material()->color.a, 1.0f);
  auto* fade = trail->gameObject().GetComponent<Bullet>();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->material, trail->material());
}

}  // namespace

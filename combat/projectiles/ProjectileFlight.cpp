/*
 * Moves a shot along a direction normalised once at the start, one fixed step per frame, while a
 * separate clock measures its life.
 */
#include "combat/projectiles/ProjectileFlight.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace ProjectileFlight {

glm::vec3 SafeDirection(const glm::vec3& v) {
  const float length = glm::length(v);
  if (!std::isfinite(length) || length <= 0.0f) return glm::vec3(0.0f);
  return v / length;
}

engine::Routine Fly(engine::Handle<engine::GameObject> projectile, glm::vec3 direction) {
  // For direction (0, 0, 4) the step is (0, 0, 1.5); at 60 frames a second that is 90 units a
  // second.
  const glm::vec3 step = SafeDirection(direction) * kStep;
  float life = 0.0f;
  co_await engine::NextFrame{};
  for (;;) {
    engine::GameObject* shot = projectile.Get();
    // Looked up again each frame because a hit may destroy the shot between two steps. This is
    // also the loop's only exit, reached after the Destroy below as well.
    if (!shot || !shot->IsAlive()) co_return;
    if (life < kLifetime) {
      shot->transform().SetPosition(shot->transform().position() + step);
      life += shot->engine().time().deltaTime;
    } else {
      shot->engine().Destroy(shot);
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace ProjectileFlight

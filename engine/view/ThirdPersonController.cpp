#include "engine/view/ThirdPersonController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/view/Camera.hpp"

namespace engine {

GameObject* ThirdPersonController::FollowCameraOf(const GameObject& body) {
  const GameObject* parent = body.parent();
  if (!parent) return nullptr;
  for (std::size_t i = 0; i < parent->childCount(); ++i) {
    GameObject* sibling = parent->GetChild(i);
    if (sibling != &body && sibling->IsAlive() && sibling->name() == kCameraName) return sibling;
  }
  return nullptr;
}

ThirdPersonController::Heading ThirdPersonController::HeadingOf(const GameObject& body) {
  Heading h{kForward, kRight};
  GameObject* cam = FollowCameraOf(body);
  if (!cam || !cam->GetComponent<Camera>()) return h;
  const glm::quat r = cam->transform().rotation();
  glm::vec3 f = r * kForward;
  f.y = 0.0f;
  if (glm::dot(f, f) < 1e-8f) {
    f = r * kUp;
    f.y = 0.0f;
  }
  if (glm::dot(f, f) >= 1e-8f) {
    h.forward = glm::normalize(f);
    h.right = glm::cross(kUp, h.forward);
  }
  return h;
}

float ThirdPersonController::SpeedFor(float m) const {
  if (!(m > 0.0f)) return 0.0f;
  m = std::min(m, 1.0f);
  const float walk = kSpeedLimit.Clamp(walkSpeed), run = kSpeedLimit.Clamp(runSpeed);
  if (m <= 0.5f) return walk * m / 0.5f;
  return walk + (run - walk) * (m - 0.5f) / 0.5f;
}

glm::vec3 ThirdPersonController::velocity() const {
  return velocityFrame_ == gameObject().engine().time().frameCount ? velocity_ : glm::vec3(0.0f);
}

void ThirdPersonController::Move(glm::vec2 stick, float dt) {
  velocity_ = glm::vec3(0.0f);
  velocityFrame_ = gameObject().engine().time().frameCount;
  if (lockMovement || !isActiveAndEnabled() || !IsAlive() || !(dt > 0.0f)) return;
  ClampSpeeds();
  if (!std::isfinite(stick.x) || !std::isfinite(stick.y)) return;
  const float length = glm::length(stick);
  if (length < 1e-6f) {
    // A released stick stops the body: a dynamic one would slide on at its last speed.
    Drive(glm::vec3(0.0f), dt);
    return;
  }
  if (length > 1.0f) stick /= length;

  // Camera-relative: its forward laid flat on the ground; straight down looks use its up.
  const Heading heading = HeadingOf(gameObject());
  const glm::vec3 direction = heading.right * stick.x + heading.forward * stick.y;
  const float speed = SpeedFor(std::min(length, 1.0f));
  const glm::vec3 v = glm::length(direction) > 0.0f ? glm::normalize(direction) * speed : glm::vec3(0.0f);
  transform().SetRotation(TurnTowards(transform().rotation(), direction, turnSpeed * dt));
  velocity_ = v;
  Drive(v, dt);
}

void ThirdPersonController::ClampSpeeds() {
  auto clamp = [this](const char* field, float& value, const FieldLimit& limit) {
    if (limit.Admits(value)) return;
    const float clamped = limit.Clamp(value);
    Log::Warning("ThirdPersonController on '" + gameObject().name() + "': " + field + " " + std::to_string(value) +
                 " outside its limit " + limit.Text() + ", set to " + std::to_string(clamped));
    value = clamped;
  };
  clamp("walkSpeed", walkSpeed, kSpeedLimit);
  clamp("runSpeed", runSpeed, kSpeedLimit);
  clamp("turnSpeed", turnSpeed, kTurnSpeedLimit);
}

// The one place the motion reaches the body. A dynamic rigid body gets the horizontal velocity
// (its vertical part stays, for gravity) and the physics step carries it; a kinematic body or
// none moves with the transform, which the physics world follows before its next step.
void ThirdPersonController::Drive(const glm::vec3& velocity, float dt) {
  if (Rigidbody* body = gameObject().GetComponent<Rigidbody>(); body && body->isActiveAndEnabled() && !body->isKinematic) {
    body->SetVelocity(glm::vec3(velocity.x, body->velocity().y, velocity.z));
    return;
  }
  transform().SetPosition(transform().position() + velocity * dt);
}

}  // namespace engine

/*
 * Converts between screen pixels and world space for a perspective view, and looks up the main
 * camera. Both conversions pass through camera space, where z runs along the forward axis, and
 * share the same half-angle tangent and aspect ratio, so they must be changed together to stay
 * inverses.
 */
#include "engine/view/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Screen.hpp"

namespace engine {
namespace {

// The clamp keeps the tangent finite and above zero, since WorldToScreenPoint divides by it. A
// non-finite angle counts as 60 degrees, giving about 0.577.
float TanHalfFov(float fov) { return std::tan(glm::radians(std::clamp(std::isfinite(fov) ? fov : 60.0f, 1.0f, 179.0f)) * 0.5f); }

float Aspect() { return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : 1.0f; }

}  // namespace

Camera* Camera::main(const Engine& engine) {
  for (Camera* c : engine.FindObjectsOfType<Camera>())
    if (c->enabled() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

Camera* Camera::main() { return main(Engine::Current()); }

Ray Camera::ScreenPointToRay(const glm::vec3& screenPoint) const {
  const glm::quat rotation = transform().rotation();
  const glm::vec3 position = transform().position();
  glm::vec3 local = kForward;
  if (std::isfinite(screenPoint.x) && std::isfinite(screenPoint.y)) {
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    const float ndcX = 2.0f * screenPoint.x / w - 1.0f;
    const float ndcY = 2.0f * screenPoint.y / h - 1.0f;
    const float t = TanHalfFov(fieldOfView);
    // With z at 1, scaling by near lands exactly on the near plane. On a 1920x1080 screen at 60
    // degrees, pixel (1920, 540) gives about (1.026, 0, 1).
    local = glm::vec3(ndcX * t * Aspect(), ndcY * t, 1.0f);
  }
  const float near = nearClipPlane > 0.0f ? nearClipPlane : 0.3f;
  Ray ray;
  ray.origin = position + rotation * (local * near);
  ray.direction = glm::normalize(rotation * local);
  return ray;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  // A point level with the camera has no projection; returning early avoids dividing by a depth
  // near zero.
  if (std::fabs(local.z) < 1e-6f) return {0.0f, 0.0f, local.z};
  const float t = TanHalfFov(fieldOfView);
  const float ndcX = local.x / (local.z * t * Aspect());
  const float ndcY = local.y / (local.z * t);
  return {(ndcX + 1.0f) * 0.5f * static_cast<float>(Screen::width()), (ndcY + 1.0f) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

}  // namespace engine

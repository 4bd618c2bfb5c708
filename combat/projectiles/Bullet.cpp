/*
 * Awake keeps a shared pointer to the trail's material, so Update needs no lookup and does nothing
 * for an object without a trail.
 */
#include "combat/projectiles/Bullet.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/view/TrailRenderer.hpp"

void Bullet::Awake() {
  if (auto* trail = gameObject().GetComponent<engine::TrailRenderer>()) material = trail->material();
}

void Bullet::Update() {
  if (material) material->color.a = std::max(0.0f, material->color.a - kFadeStep);
}

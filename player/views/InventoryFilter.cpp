/*
 * Glides the tab toward targetX frame by frame, with buttonVelocity carrying the speed over.
 */
#include "player/views/InventoryFilter.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"

void InventoryFilter::Update() {
  if (targetX == 0) return;
  engine::Transform& t = transform();
  const glm::vec3 at = t.localPosition();
  if (at.x == static_cast<float>(targetX)) return;
  const float dt = gameObject().engine().time().deltaTime;
  // The tab's own y and z as target keep the motion horizontal.
  t.SetLocalPosition(engine::SmoothDamp(at, glm::vec3(targetX, at.y, at.z), buttonVelocity, smoothTime, dt));
}

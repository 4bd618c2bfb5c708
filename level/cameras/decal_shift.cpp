/*
 * Update turns the flag into one DoMoveDecal call and clears it whether or not a surface was hit.
 */
#include "level/cameras/decal_shift.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Physics.hpp"

void decal_shift::Update() {
  if (!PressHereToMove) return;
  DoMoveDecal();
  PressHereToMove = false;
}

void decal_shift::DoMoveDecal() {
  engine::Transform& t = transform();
  const glm::vec3 forward = t.rotation() * engine::kForward;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(gameObject().engine(), t.position(), forward, hit)) return;
  // A hit at 4 moves the object 3.95; one nearer than Bias moves it back.
  if (hit.distance < LookDistance) t.SetPosition(t.position() + forward * (hit.distance - Bias));
}

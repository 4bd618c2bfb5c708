/*
 * Answers ray and line queries by pushing moved transforms to the physics world, casting there,
 * and turning world hits into hits that name a collider. The push comes first, or the cast would
 * meet bodies at old poses. A hit whose collider no longer resolves is dropped, so callers do not
 * see an object that is being destroyed.
 */
#include "engine/physics/Physics.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsSystem.hpp"

namespace engine {

GameObject* RaycastHit::gameObject() const {
  Collider* c = collider.Get();
  return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
  Collider* c = collider.Get();
  return c ? &c->transform() : nullptr;
}

namespace {

// A world hit as the game sees it; false for the body of a collider being destroyed.
bool ToHit(const PhysicsSystem& physics, const RayHit& h, RaycastHit& out) {
  (void)physics;
  Collider* c = PhysicsSystem::ColliderFromUserData(h.userData);
  // Returns before `out` is written, which is how Raycast leaves the caller's hit untouched when
  // nothing usable is found.
  if (!c) return false;
  out.point = h.point;
  out.normal = h.normal;
  out.distance = h.distance;
  out.collider = Handle<Collider>(c);
  return true;
}

}  // namespace

bool Physics::Raycast(Engine& engine, const glm::vec3& origin, const glm::vec3& direction, RaycastHit& out, float maxDistance,
                      std::uint32_t layerMask, QueryTriggers triggers) {
  PhysicsSystem& physics = PhysicsSystem::Of(engine);
  physics.SyncMoved();
  auto hit = physics.world().Raycast(origin, direction, maxDistance, layerMask, triggers);
  if (!hit) return false;
  // One cast is enough in the usual case; the full list is gathered only when the nearest collider
  // no longer resolves and something behind it may still count.
  if (ToHit(physics, *hit, out)) return true;
  // The nearest is going this frame: the next that is not.
  for (const RayHit& h : physics.world().RaycastAll(origin, direction, maxDistance, layerMask, triggers))
    if (ToHit(physics, h, out)) return true;
  return false;
}

bool Physics::Raycast(Engine& engine, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::uint32_t layerMask, QueryTriggers triggers) {
  RaycastHit ignored;
  return Raycast(engine, origin, direction, ignored, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Engine& engine, const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
  PhysicsSystem& physics = PhysicsSystem::Of(engine);
  physics.SyncMoved();
  std::vector<RaycastHit> out;
  for (const RayHit& h : physics.world().RaycastAll(origin, direction, maxDistance, layerMask, triggers)) {
    RaycastHit hit;
    if (ToHit(physics, h, hit)) out.push_back(hit);
  }
  return out;
}

bool Physics::Linecast(Engine& engine, const glm::vec3& start, const glm::vec3& end, RaycastHit* out, std::uint32_t layerMask,
                       QueryTriggers triggers) {
  RaycastHit hit;
  const glm::vec3 d = end - start;
  // The direction need not be unit length, so its own length serves as the distance limit: from
  // (0,0,0) to (0,3,4) the cast stops after 5 metres.
  if (!Raycast(engine, start, d, hit, glm::length(d), layerMask, triggers)) return false;
  if (out) *out = hit;
  return true;
}

}  // namespace engine

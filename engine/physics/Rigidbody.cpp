/*
 * Passes a rigid body's velocity and force calls on to the physics world. Each call goes through
 * Body, which syncs the physics system and then asks the first enabled collider for its body id.
 * The id is fetched anew on every call and not kept, so a collider enabled, disabled or replaced
 * in between is taken into account.
 */
#include "engine/physics/Rigidbody.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsSystem.hpp"

namespace engine {
namespace {

// The body as it should be now: new colliders taken and types applied.
BodyId Body(const Rigidbody& rb, PhysicsWorld*& world) {
  PhysicsSystem& physics = PhysicsSystem::Of(rb.gameObject().engine());
  // Must come before the id is read: a collider added since the last sync gets its body here.
  physics.SyncMoved();
  world = &physics.world();
  Collider* c = rb.collider();
  return c ? c->body() : BodyId{};
}

}  // namespace

void Rigidbody::OnEnable() { PhysicsSystem::Of(gameObject().engine()).Attach(*this); }
void Rigidbody::OnDisable() { PhysicsSystem::Of(gameObject().engine()).Detach(*this); }

Collider* Rigidbody::collider() const {
  for (Collider* c : gameObject().GetComponents<Collider>())
    if (c->isActiveAndEnabled()) return c;
  // Body turns this into a null id, for which velocities read as zero and forces do nothing.
  return nullptr;
}

glm::vec3 Rigidbody::velocity() const {
  PhysicsWorld* world = nullptr;
  const BodyId body = Body(*this, world);
  return world->GetLinearVelocity(body);
}

void Rigidbody::SetVelocity(const glm::vec3& metresPerSecond) {
  PhysicsWorld* world = nullptr;
  const BodyId body = Body(*this, world);
  world->SetLinearVelocity(body, metresPerSecond);
}

glm::vec3 Rigidbody::angularVelocity() const {
  PhysicsWorld* world = nullptr;
  const BodyId body = Body(*this, world);
  return world->GetAngularVelocity(body);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
  PhysicsWorld* world = nullptr;
  const BodyId body = Body(*this, world);
  world->SetAngularVelocity(body, radiansPerSecond);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  PhysicsWorld* world = nullptr;
  const BodyId body = Body(*this, world);
  if (mode == ForceMode::Impulse) world->AddImpulse(body, force);
  else world->AddForce(body, force);
}

}  // namespace engine

/*
 * Resolves a contact's collider handle to its game object, or null once it is gone.
 */
#include "engine/physics/Collision.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"

namespace engine {

GameObject* Collision::gameObject() const {
  Collider* c = collider.Get();
  return c ? &c->gameObject() : nullptr;
}

}  // namespace engine

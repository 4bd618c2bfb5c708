#pragma once
// The survivor's thrown copy of a weapon or grenade (added at the throw). A thrown weapon hurts
// the first person or animal it touches; a grenade explodes there, or 3 s after the throw, and
// hurts every character and the survivor within its radius. Either way the copy then goes.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}
class CharacterManager;
class GameManager;

class ThrowingHandler : public engine::Behaviour {
 public:
  static constexpr float kFuse = 3.0f;  // seconds from the throw to the delayed DestroyObject

  float damage = 0.0f;              // the thrower's attackDamage
  bool isGrenade = false;
  float explosionDistance = 2.0f;   // metres, inclusive
  engine::Handle<engine::GameObject> whoShot;
  engine::Handle<GameManager> gameManager;  // source of the grenade's effect templates

  // A grenade's blast (effect, characters then the survivor within explosionDistance), then the
  // copy is destroyed. Called by name after the fuse, or at once by a hit.
  void DestroyObject();

  // A contact with a person ("Enemy", "Character") is a hit; other contacts bounce.
  void OnCollisionEnter(const engine::Collision& collision) override;
  // An animal ("Animal") entering is a hit.
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Awake() override;

 private:
  void Hit(engine::GameObject& target, bool byContact);
  // The thrown hit on a character: damage, its turn on the thrower, the number, the HUD event.
  void Damage(CharacterManager& victim, bool raiseEvent);
};

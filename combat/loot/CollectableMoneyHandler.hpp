#pragma once
// The money a dead hostile drops (a child of its body): the survivor walking into its trigger
// takes the money into the raid's counter, with an effect and a sound; the body goes with it,
// a hit-open chest stays. It collects once: the engine calls no receiver destroyed earlier in
// the same batch of trigger entries.
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class CollectableMoneyHandler : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> corpse;  // the body it fell from (set by its death)
  std::string collectMoneyEffect;             // effect template path shown where it is taken; "" none
  int moneyAmount = 0;                        // set by its death from the body's moneyDrop

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

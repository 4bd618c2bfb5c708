#pragma once
// A door's trigger: the player or a friendly character walking through plays the sound "door".
#include "engine/core/Component.hpp"

class DoorHandler : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

#pragma once
// A holder of one minimap pin object; nothing in the game reads or writes it (kept for content).
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"

class PinData : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> pin;
};

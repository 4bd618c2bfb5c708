#pragma once
// Keeps its object (its root, in fact) alive across scene changes.
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"

class DoNotDestroy : public engine::Behaviour {
 protected:
  void Awake() override { gameObject().DontDestroyOnLoad(); }
};

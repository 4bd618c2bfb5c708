#pragma once
// The HUD's weapon-swap button: a click (wired in content to SwapWeapons) makes the next weapon
// slot that holds a weapon the active one, through the player state.
#include "engine/core/Behaviour.hpp"

class ButtonUniversalScript : public engine::Behaviour {
 public:
  // Nothing without the player state (its absence is logged by name).
  void SwapWeapons();
};

#pragma once
// The player's controls: each frame hands the movement axes ("Horizontal", "Vertical") to the
// ThirdPersonController on the same object. Disabling it leaves the body to stand (a corpse, a
// cut-scene) while the controller stays usable by code.
#include "engine/core/Behaviour.hpp"

namespace engine {

class ThirdPersonInput : public Behaviour {
 protected:
  void Update() override;
};

}  // namespace engine

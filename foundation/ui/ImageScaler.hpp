#pragma once
// Fits its own picture to the screen when the scene starts: to the object "GUI Layer", or
// without one to the first canvas found.
#include "engine/core/Behaviour.hpp"

class ImageScaler : public engine::Behaviour {
 protected:
  void Start() override;
};

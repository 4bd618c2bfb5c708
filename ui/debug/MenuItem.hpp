#pragma once
// Holder of one test menu entry's button, set in the test scene.
#include "engine/core/Behaviour.hpp"
#include "ui/debug/EButton.hpp"

class MenuItem : public engine::Behaviour {
 public:
  engine::Handle<EButton> btn;
};

#pragma once
// Holder of the test menu's entry, set in the test scene.
#include "engine/core/Behaviour.hpp"
#include "ui/debug/MenuItem.hpp"

class Menu : public engine::Behaviour {
 public:
  engine::Handle<MenuItem> menuItem;
};

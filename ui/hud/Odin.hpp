#pragma once
// The in-game display on "GUI Layer". Here only its shop button so far: the rest of the HUD
// (minimap, task block, quick buttons, prizes) comes with the HUD's own work.
#include "engine/core/Behaviour.hpp"

class Odin : public engine::Behaviour {
 public:
  // The HUD's shop button: the router's shop 1 of building type 1; nothing without "Windows".
  void showShoppingWindow();
};

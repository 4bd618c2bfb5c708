#pragma once
// The HUD button that opens and closes the inventory window (its name is older than its job):
// it takes the router's inventory window when it starts and toggles it on each click.
#include "engine/core/GameObject.hpp"
#include "foundation/base/MegaBehavior.hpp"

class ThrowButton : public MegaBehavior {
 public:
  engine::Handle<engine::GameObject> invWindow;  // WindowProcessor.inventoryWindow of "Windows"

  // The button's click (wired in content): shows a hidden inventory window, hides a shown one.
  void Throw();

 protected:
  void Start() override;
};

#pragma once
// One sliding filter tab of a window's tab row. `filterColore` is what the tab selects (a
// place type or colour class, 0 all; in the production and shop row a building id, 6 the
// shop; in research a placement). The window gives it `targetX` and its pictures when it
// redraws its tabs; each frame the tab glides there along its local x. A `targetX` of 0 stays.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"

class InventoryFilter : public engine::Behaviour {
 public:
  int filterColore = 0;
  int targetX = 0;
  std::string selectedIcon, unselectedIcon;
  std::string selectedButton, unselectedButton;
  engine::Handle<engine::GameObject> iconObject;
  glm::vec3 buttonVelocity{0.0f};
  float smoothTime = 0.05f;

 protected:
  void Update() override;
};

#pragma once
// A window's close button, for the scene windows that close by being hidden (the shop, the
// production and the characters' task windows): its wired click hides the window object.
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"

class CloseWindowButton : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> window;  // set in the scene

  void Close();  // hides `window`; nothing when it is gone
};

#pragma once
// A button driven by its animation: content calls OnButtonAnimation from animation events.
#include <string>

#include "engine/canvas/UiEvent.hpp"
#include "engine/core/Behaviour.hpp"

class ButtonController : public engine::Behaviour {
 public:
  engine::UiEvent OnTap;

  // "tap" (exactly) plays the press sound and raises OnTap; any other name does nothing.
  void OnButtonAnimation(const std::string& animName);
};

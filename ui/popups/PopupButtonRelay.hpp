#pragma once
// Sits on the popup's "Button" beside its animator: an animation event calls operations on the
// animated object only, so the end of the "ButtonPress" animation (the event
// OnButtonAnimation("ended")) reaches the PopupController on the popup's root through it.
#include <string>

#include "engine/core/Behaviour.hpp"

class PopupButtonRelay : public engine::Behaviour {
 public:
  // Hands the phase to the nearest PopupController above; logged when there is none.
  void OnButtonAnimation(std::string phase);
};

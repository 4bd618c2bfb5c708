#pragma once
// Plays the button press sound when the pointer goes down on its object.
#include "engine/canvas/PointerEventData.hpp"
#include "engine/canvas/PointerHandlers.hpp"
#include "engine/core/Behaviour.hpp"

class ButtonClickSound : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(engine::PointerEventData& eventData) override;

  // The one-shot "button-press" through the global sound manager; nothing without one.
  static void PlayPress();
};

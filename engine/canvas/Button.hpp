#pragma once
// A pressable UI control: a click on it (or on a child that has no click handler of its own)
// raises onClick while the button, and every CanvasGroup above it, is interactable. The
// button needs a raycast-target graphic on its object or below to be hit.
#include "engine/canvas/PointerHandlers.hpp"
#include "engine/canvas/UiEvent.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class Button : public Component, public IPointerClickHandler {
 public:
  bool interactable = true;
  UiEvent onClick;

  bool IsInteractable() const;
  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine

#pragma once
// Turns the pointer's click on its object into an event code or content can subscribe to.
#include "engine/canvas/PointerEventData.hpp"
#include "engine/canvas/PointerHandlers.hpp"
#include "engine/core/Behaviour.hpp"
#include "foundation/ui/UiArgEvent.hpp"

class ClickHandler : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  using ClickEvent = UiArgEvent<engine::PointerEventData&>;

  bool disableHandler = false;  // true: clicks are ignored
  ClickEvent onClick;

  void OnPointerClick(engine::PointerEventData& eventData) override {
    if (!disableHandler) onClick.Invoke(eventData);
  }
};

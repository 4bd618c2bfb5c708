#pragma once
// Turns a drop onto its object into an event code or content can subscribe to.
#include "engine/canvas/PointerEventData.hpp"
#include "engine/canvas/PointerHandlers.hpp"
#include "engine/core/Behaviour.hpp"
#include "foundation/ui/UiArgEvent.hpp"

class DropHandler : public engine::Behaviour, public engine::IDropHandler {
 public:
  using DropEvent = UiArgEvent<engine::PointerEventData&>;

  bool disableHandler = false;  // true: drops are ignored
  DropEvent onDrop;

  void OnDrop(engine::PointerEventData& eventData) override {
    if (!disableHandler) onDrop.Invoke(eventData);
  }
};

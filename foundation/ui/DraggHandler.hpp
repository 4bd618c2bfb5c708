#pragma once
// Turns the pointer's drag of its object (possible start, begin, each move, end) into one event
// with the phase, that code or content can subscribe to.
#include "engine/canvas/PointerEventData.hpp"
#include "engine/canvas/PointerHandlers.hpp"
#include "engine/core/Behaviour.hpp"
#include "foundation/ui/UiArgEvent.hpp"

class DraggHandler : public engine::Behaviour,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  enum class DragPhase { Initialize = 0, Begin = 1, Drag = 2, End = 3 };
  using DragEvent = UiArgEvent<engine::PointerEventData&, DragPhase>;

  bool disableHandler = false;  // true: drags are ignored
  DragEvent onDrag;

  void OnInitializePotentialDrag(engine::PointerEventData& eventData) override { Raise(eventData, DragPhase::Initialize); }
  void OnBeginDrag(engine::PointerEventData& eventData) override { Raise(eventData, DragPhase::Begin); }
  void OnDrag(engine::PointerEventData& eventData) override { Raise(eventData, DragPhase::Drag); }
  void OnEndDrag(engine::PointerEventData& eventData) override { Raise(eventData, DragPhase::End); }

 private:
  void Raise(engine::PointerEventData& eventData, DragPhase phase) {
    if (!disableHandler) onDrag.Invoke(eventData, phase);
  }
};

#pragma once
// Makes its object follow the pointer while dragged, drawn above its siblings. During the drag
// its canvas group stops blocking pointer hits, so the drop reaches what lies below.
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/PointerEventData.hpp"
#include "engine/canvas/PointerHandlers.hpp"
#include "engine/core/Behaviour.hpp"

class Draggable : public engine::Behaviour,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
 public:
  engine::Handle<engine::CanvasGroup> canvasGroup;  // of its own object, taken on creation; may be none

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
};

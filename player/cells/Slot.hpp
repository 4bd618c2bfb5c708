#pragma once
// A cell item icons rest in and are dropped on. Its type says what it takes: 0 a backpack grid
// or loot cell (any item), 1 to 12 the equipment slot of that place type, -1 the consume target
// (food and medicine, one unit per drop), -2 the split target (a stored stack above 1), -3 the
// trash target (a stored item that is not permanent), -4 a free cell (any item). `itemPlacing`
// is the placement written to an icon's row when it comes to rest here.
//
// The drop of DragHandler::itemBeingDragged on this cell moves, swaps, eats, splits or throws
// away; each drop's writes are one transaction of the progress store (IconAction). Whatever
// happened, every ShowInventory in the scene then refreshes its header.
#include <vector>

#include "engine/canvas/PointerHandlers.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"

class DragHandler;

class Slot : public engine::Behaviour, public engine::IDropHandler {
 public:
  static constexpr int kConsume = -1;
  static constexpr int kSplit = -2;
  static constexpr int kTrash = -3;
  static constexpr int kFree = -4;

  int slotType = 0;
  int itemPlacing = 0;
  engine::Handle<engine::GameObject> highlighter;  // lit when the selected item fits
  std::vector<engine::Handle<engine::GameObject>> SlotItems;  // "ItemSlot" objects at the last consume or trash drop
  float slotScale = 1;  // the ghost cell's scale when a drag starts here

  // The icon in the cell (its first child); null when empty. Valid this frame.
  engine::GameObject* Item() const;

  void OnDrop(engine::PointerEventData& eventData) override;

 private:
  void DropOnOccupied(DragHandler& dragged, engine::GameObject& occupant);
  void DropOnEmpty(DragHandler& dragged);
  void Consume(DragHandler& dragged);
  void Trash(DragHandler& dragged);
  void Split(DragHandler& dragged);
  void ResetSlotVisuals();
  void FinalStep();
};

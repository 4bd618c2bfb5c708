/*
 * Carries out the drop of a dragged icon on a cell. OnDrop first looks for an icon already there:
 * if one is found the two swap, otherwise the cell's type decides between a plain move, eating,
 * throwing away and splitting. A refusal only logs a warning and returns, which leaves the icon
 * for the drag end to put back. Moves, swaps, eating and splits run inside an IconAction that is
 * handed the affected objects before they change and is committed once the writes are done, so an
 * exception on the way leaves it uncommitted.
 */
#include "player/cells/Slot.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/canvas/Image.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/scenes/WindowRouter.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/IconAction.hpp"
#include "player/cells/ObjectsGenerator.hpp"
#include "player/cells/ShownObjects.hpp"
#include "player/inventory/InventoryCount.hpp"
#include "player/state/GlobalServices.hpp"
#include "player/state/PlayerData.hpp"
#include "player/windows/ShowInventory.hpp"

using namespace GlobalServices;

namespace {

constexpr const char* kGrid = "Inventory/Scroll View/Viewport/Content";
constexpr int kPermanent = 5;  // strength_type of items that can be neither thrown away nor sold
const engine::Color kOpaqueWhite{1, 1, 1, 1};

void Tint(engine::GameObject* go, const engine::Color& color) {
  if (!go) return;
  if (auto* image = go->GetComponent<engine::Image>()) image->color = color;
}

void HideGhost(engine::Engine& e) {
  if (engine::GameObject* ghost = e.Find("Slot Mover")) ghost->SetActive(false);
}

DragHandler* IconOf(engine::GameObject* go) { return go ? go->GetComponent<DragHandler>() : nullptr; }

// Loot that the store has not taken in has no id of 1 or more, so a missing row or an id of 0
// means the icon is not in the inventory.
bool Stored(const DragHandler& icon) { return icon.rowData && icon.rowData->id >= 1; }

// "item 21 (Canned meat)", for the refusal lines.
std::string Named(const DragHandler& icon) {
  if (!icon.dictData) return "an icon without an item";
  return "item " + std::to_string(icon.dictData->id) + " (" + icon.dictData->name.value_or("") + ")";
}

}  // namespace

engine::GameObject* Slot::Item() const {
  // A child that is no longer alive is passed over, so a cell whose icon has been destroyed
  // already counts as empty.
  for (std::size_t i = 0; i < gameObject().childCount(); ++i)
    if (engine::GameObject* child = gameObject().GetChild(i); child->IsAlive()) return child;
  return nullptr;
}

void Slot::OnDrop(engine::PointerEventData&) {
  // Null when nothing is being dragged or the dragged object has no DragHandler; the drop then
  // moves nothing, but the headers are still refreshed.
  DragHandler* dragged = IconOf(DragHandler::itemBeingDragged.Get());
  if (engine::GameObject* occupant = Item()) {
    engine::Log::Info("SLOT TAKEN: ");
    if (dragged && IconOf(occupant)) DropOnOccupied(*dragged, *occupant);
  } else {
    engine::Log::Info("SLOT TYPE: " + std::to_string(slotType));
    if (dragged) DropOnEmpty(*dragged);
  }
  FinalStep();
}

void Slot::DropOnOccupied(DragHandler& dragged, engine::GameObject& occupantObject) {
  // OnDrop has already checked that the occupant carries a DragHandler, and this dereference
  // relies on it.
  DragHandler& occupant = *IconOf(&occupantObject);
  // During the drop the dragged icon sits in its starting cell (the release put it back).
  engine::GameObject* from = dragged.gameObject().parent();
  Slot* fromSlot = from ? from->GetComponent<Slot>() : nullptr;
  // Either both icons have the same place type or both cells are of the same type. Two cells of
  // type 0 swap anything, but an icon of place type 3 from a type 0 cell is refused over one of
  // place type 9 in a type 9 cell.
  const bool allowed = dragged.placeType == occupant.placeType || (fromSlot && fromSlot->slotType == slotType);
  // The drag end returns the icon.
  if (!allowed) {
    engine::Log::Warning("Drop: " + Named(dragged) + " does not go where " + Named(occupant) + " is; nothing moved");
    return;
  }
  if (!fromSlot) {
    engine::Log::Warning("Drop: " + Named(dragged) + " comes from no cell; nothing swapped");
    return;
  }

  // Both icons and both cells are kept before the first move, because the steps below change all
  // four.
  IconAction action;
  action.Keep(dragged);
  action.Keep(occupant);
  action.Keep(gameObject());
  action.Keep(*from);
  dragged.MoveInto(gameObject());
  dragged.setPlacement(itemPlacing);
  // DropOnEmpty and Split read startParent as the cell the icon belongs to, so it has to follow
  // the swap.
  dragged.startParent = &gameObject();
  dragged.transform().SetLocalScale(glm::vec3(1.0f));
  Tint(&gameObject(), kOpaqueWhite);
  Tint(from, kOpaqueWhite);
  if (occupant.isMoneyItem) {
    occupant.CollectMoney();  // taken as by a tap; it does not move
  } else {
    // The rows exchange placements: when a backpack item is swapped with one in slot 9, the first
    // is written as 9 and the second as 0.
    occupant.setPlacement(fromSlot->itemPlacing);
    occupant.MoveInto(*from);
    occupant.startParent = from;
    occupant.bounceItem();
    occupant.transform().SetLocalScale(glm::vec3(1.0f));
  }
  dragged.bounceItem();
  action.Commit();
}

void Slot::DropOnEmpty(DragHandler& dragged) {
  engine::Engine& e = gameObject().engine();
  if (slotType == dragged.placeType || slotType == 0 || slotType == kFree) {
    IconAction action(IconAction::Writes::One);
    action.Keep(dragged);
    // Read before the move, so that the cell being left can be kept and tinted; it may be null,
    // and then both steps are skipped.
    engine::GameObject* start = dragged.startParent.Get();
    if (start) action.Keep(*start);
    dragged.MoveInto(gameObject());
    dragged.bounceItem();
    // Only a backpack, loot or free cell is whitened when its icon leaves; an equipment cell's
    // tint is not touched.
    if (Slot* from = start ? start->GetComponent<Slot>() : nullptr; from && (from->slotType == 0 || from->slotType == kFree))
      Tint(start, kOpaqueWhite);
    dragged.setPlacement(itemPlacing);
    action.Commit();
    HideGhost(e);
    return;
  }
  // The drag end returns a refused icon; each refusal says why.
  if (slotType == kConsume) {
    // 31 is food and 32 is medicine. Consume relies on this filter, since it treats whatever is
    // not 31 as a change of health.
    if (dragged.coloreType == 31 || dragged.coloreType == 32) return Consume(dragged);
    engine::Log::Warning("Consume: " + Named(dragged) + " is neither food nor medicine; nothing eaten");
    return;
  }
  if (slotType == kTrash) {
    if (!Stored(dragged))
      engine::Log::Warning("Trash: " + Named(dragged) + " is not in the inventory; nothing thrown away");
    else if (dragged.dictData && dragged.dictData->strength_type == kPermanent)
      engine::Log::Warning("Trash: " + Named(dragged) + " is permanent and cannot be thrown away");
    else
      Trash(dragged);
    return;
  }
  if (slotType == kSplit) {
    // Loot is refused before its count is looked at. The count test is written as a negation so
    // that NaN is refused along with counts of 1 or less.
    if (!Stored(dragged))
      engine::Log::Warning("Split: " + Named(dragged) + " is not in the inventory; nothing split");
    else if (!(dragged.countValue > 1))
      engine::Log::Warning("Split: " + Named(dragged) + " has a count of " + InventoryCount::Format(dragged.countValue) +
                           ", too few to split");
    else
      Split(dragged);
    return;
  }
  engine::Log::Warning("Drop: " + Named(dragged) + " goes in cells of type " + std::to_string(dragged.placeType) +
                       ", not " + std::to_string(slotType) + "; nothing moved");
}

void Slot::Consume(DragHandler& dragged) {
  engine::Engine* e = &gameObject().engine();
  // These values are copied out first because the effect callback below works without the icon,
  // which the callback registered before it may have destroyed.
  const int amount = dragged.dictData ? Utils::SaturatingInt(dragged.dictData->influence_common) : 0;
  const int itemId = dragged.dictData ? dragged.dictData->id : 0;
  const int colour = dragged.coloreType;
  const glm::vec3 at = dragged.transform().position();
  IconAction action(IconAction::Writes::One);
  action.Keep(dragged);
  // A count of 3 becomes 2 and the icon stays; at 1 or below the last unit is eaten and the icon
  // goes with it.
  if (dragged.countValue > 1) {
    dragged.setCount(dragged.countValue - 1, true, false);
  } else {
    if (Stored(dragged)) Progress().DeleteRowData<MetricsTypes::Inventory>(dragged.rowData->id);
    else if (dragged.rowData) dragged.rowData->count = InventoryCount::Format(0);  // eaten loot is used up
    // Handles are captured instead of pointers, so the callback can tell whether the cell or the
    // icon is gone by the time it runs.
    engine::Handle<Slot> self(this);
    engine::Handle<engine::GameObject> icon(&dragged.gameObject());
    IconAction::After([self, icon, e] {
      HideGhost(*e);
      if (Slot* s = self.Get()) s->ResetSlotVisuals();
      if (engine::GameObject* go = icon.Get()) e->Destroy(go);
    });
  }
  IconAction::After([colour, amount, itemId, at, e] {
    PlayerData& player = Services::Require(&Global::PlayerData, "PlayerData");
    if (colour == 31) player.changeFood(static_cast<float>(amount));
    else player.changeHealth(static_cast<float>(amount));
    if (e->Find("Windows"))
      if (IWindowRouter* router = FindWindowRouter(*e)) router->showConsumeAnimation(itemId, at.x, at.y);
  });
  RaiseStatus("ConsumeItem");
  action.Commit();
}

void Slot::Trash(DragHandler& dragged) {
  engine::Engine& e = gameObject().engine();
  // Discard does the removal and reports whether it happened; the ghost and the cell visuals are
  // reset only on success.
  if (!dragged.Discard()) {
    engine::Log::Warning("Trash: " + Named(dragged) + " is not in the inventory; nothing thrown away");
    return;
  }
  HideGhost(e);
  ResetSlotVisuals();
}

void Slot::Split(DragHandler& dragged) {
  const float count = dragged.countValue;
  // Rounding up gives the new stack the larger whole part and leaves any fraction with the old
  // one: 5 splits into 3 new and 2 kept, 2.5 into 2 new and 0.5 kept.
  const float half = std::ceil(count * 0.5f);
  const float added = std::max(half, 1.0f);
  const float kept = count - half;
  engine::Log::Info("DIV: " + InventoryCount::Format(added) + " = " + InventoryCount::Format(kept));
  engine::Engine& e = gameObject().engine();
  engine::GameObject* grid = ShownObjects::Find(e, kGrid);
  if (!grid) {
    engine::Log::Warning(std::string("Split: no ") + kGrid + "; nothing split");
    return;
  }
  engine::GameObject* free = nullptr;
  for (std::size_t i = 0; i < grid->childCount() && !free; ++i) {
    engine::GameObject* cell = grid->GetChild(i);
    Slot* slot = cell->GetComponent<Slot>();
    // The start cell is ruled out even when it looks empty, since the dragged icon belongs there.
    if (cell->IsAlive() && slot && !slot->Item() && cell != dragged.startParent.Get()) free = cell;
  }
  if (!free) {
    engine::Log::Warning("Split: no free backpack cell for the new stack; nothing split");
    return;
  }
  if (!dragged.dictData) {
    engine::Log::Warning("Split: the icon shows no item; nothing split");
    return;
  }
  ObjectsGenerator& factory = Services::Require(&Global::ObjectsGenerator, "ObjectsGenerator");
  // The refusals that only log stand above this point, so they return before anything has been
  // changed.
  IconAction action;
  action.Keep(dragged);
  dragged.setCount(kept, true, false);
  // The row is made with a count of 1 and gets its real count from setCount below; for a stack of
  // 5 it goes from 1 to 3.
  const int rowId = factory.GenerateInventoryItem(dragged.dictData->id, 1);
  // The old stack has been lowered by now, so this failure throws past Commit.
  if (rowId <= 0) throw std::runtime_error("Split: the new stack's row was not made; nothing split");
  engine::GameObject* made = factory.GenerateItemObject(rowId, nullptr, false, false);
  engine::Handle<engine::GameObject> madeHandle(made);
  // The new icon is a scene object and not a row, so undoing the store's writes would not remove
  // it.
  action.OnRollback([madeHandle] {
    if (engine::GameObject* go = madeHandle.Get()) go->engine().Destroy(go);
  });
  DragHandler& icon = *made->GetComponent<DragHandler>();
  icon.MoveInto(*free);
  icon.isDraggable = true;
  icon.scrollContent = grid;
  made->transform().SetLocalScale(glm::vec3(1.0f));
  icon.setCount(added, true, added > 1);
  action.Commit();
}

void Slot::ResetSlotVisuals() {
  // The list is rebuilt on each call, so objects from an earlier drop do not pile up in it.
  SlotItems.clear();
  for (engine::GameObject* go : gameObject().engine().FindGameObjectsWithTag("ItemSlot")) {
    SlotItems.emplace_back(go);
    Slot* slot = go->GetComponent<Slot>();
    if (!slot) continue;
    if (slot->slotType == 0) Tint(go, kOpaqueWhite);
    if (engine::GameObject* h = slot->highlighter.Get())
      if (auto* image = h->GetComponent<engine::Image>()) image->color.a = 0;
  }
}

void Slot::FinalStep() {
  // Every inventory-type window lives under the UI root "Windows", the cell's own root: the
  // walk need not visit the rest of the world.
  for (ShowInventory* window : ShownObjects::Root(gameObject()).GetComponentsInChildren<ShowInventory>())
    window->updateInventoryHeader();
}

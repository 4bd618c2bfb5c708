/*
 * Draws the backpack panel on top of OlderInventoryPanel: it fits the background when shown, seeds
 * an empty inventory, counts cells and deletes the selected item. Cell count and header both come
 * from the player's equipment, so they agree on the total.
 */
#include "player/windows/ShowInventorySimple.hpp"

#include "foundation/utils/AdjustImageSize.hpp"
#include "player/windows/WindowParts.hpp"

using namespace WindowParts;
using MetricsTypes::Inventory;

void ShowInventorySimple::OnEnable() {
  // When ShowGrid reports false, the background is left unfitted.
  if (!ShowGrid()) return;
  engine::GameObject* background = Shown("BackgroundImage");
  engine::GameObject* windows = gameObject().engine().Find("Windows");
  if (background && windows) Utils::adjustImageSize(background, windows);
}

void ShowInventorySimple::FillEmptyInventory() {
  DataManager& progress = GlobalServices::Progress();
  // One existing row is enough to skip seeding, so a started game gets no second set.
  if (!progress.GetTableData<Inventory>().empty()) return;
  // The new game's items, all or none; the factory refuses (and logs) an id without a static row.
  DataManager::Transaction tx(progress);
  for (int id : GlobalServices::RunState().initialItems) Factory().GenerateInventoryItem(id, 1);
  tx.Commit();
}

int ShowInventorySimple::CellCount(const gearData& gear) const { return gear.backpackSlotsTotal; }

void ShowInventorySimple::updateInventoryHeader() {
  engine::GameObject* title = Shown("Inventory/Inventory title");
  if (!title) return;
  const gearData gear = Player().getPlayerEquipment();
  // With 3 of 20 slots used the title ends in 3/20, the 3 coloured.
  SetLabel(title, "РЮКЗАК    <color=#E1B155>" + std::to_string(gear.backpackSlotsUsed) + "</color>/" +
                      std::to_string(gear.backpackSlotsTotal));
}

void ShowInventorySimple::deleteSelectedItem() {
  if (!Selected()) {
    engine::Log::Info("NO SELECTED ITEM");
    return;
  }
  TintBackpackSlots(gameObject().engine());
  DeleteSelected();
}

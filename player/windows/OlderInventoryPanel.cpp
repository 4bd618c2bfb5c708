/*
 * Draws the stored inventory as a grid of icons and lets the player eat, split and delete from it,
 * for panels that derive from this class. ShowGrid acts only when the panel is armed: it lets the
 * subclass fill the store, then redraws; OnDisable empties the grid and arms the panel again. A
 * redraw throws the old icons away and builds new ones from the stored rows, so the rows are the
 * truth and the icons only a view. Split and delete write inside a transaction and put the
 * in-memory state back by hand when something throws. The subclass supplies the header, the cell
 * count and the follow-up step.
 */
#include "player/windows/OlderInventoryPanel.hpp"

#include <exception>

#include "foundation/data/records/Metrics.hpp"
#include "player/cells/ShownObjects.hpp"
#include "player/cells/Slot.hpp"
#include "player/windows/GridRules.hpp"
#include "player/windows/WindowLookup.hpp"
#include "player/windows/WindowParts.hpp"

using namespace WindowParts;
using MetricsTypes::Inventory;

namespace {
constexpr const char* kGridPath = "Inventory/Scroll View/Viewport/Content";
}  // namespace

bool OlderInventoryPanel::ShowGrid() {
  // The flag starts true, is cleared here and is set again by OnDisable, so a second enable
  // without a hide in between does nothing. The false result tells the subclass to skip its own
  // opening work too.
  if (!isScriptDisabled) return false;
  isScriptDisabled = false;
  engine::Log::Info("SHOW INVENTORY Enable");
  engine::Log::Info("FOUND ITEMS: " + std::to_string(GlobalServices::Progress().GetTableData<Inventory>().size()));
  try {
    FillEmptyInventory();
  } catch (const std::exception& e) {
    // Rolled back whole: the panel shows what is stored.
    engine::Log::Error(std::string("Filling the empty inventory failed, nothing added: ") + e.what());
  }
  // The redraw below looks the grid up again under a shorter path; what is found here stays in use
  // when that second lookup finds nothing.
  if (engine::GameObject* content = Shown(kGridPath)) invetoryContent = content;
  redrawInventoryItems(0);
  return true;
}

void OlderInventoryPanel::OnDisable() {
  engine::Log::Info("PrintOnDisable: script was disabled");
  if (engine::GameObject* content = invetoryContent.Get())
    for (engine::GameObject* cell : WindowLookup::LiveChildren(*content)) gameObject().engine().Destroy(cell);
  isScriptDisabled = true;
}

// Rebuilds tabs, slots and grid from the stored rows, with filterType 0 keeping all cells. The old
// cells and icons must go first, because the sweep by tag further down would also catch icons made
// before it.
void OlderInventoryPanel::redrawInventoryItems(int filterType) {
  engine::Engine& engine = gameObject().engine();
  const gearData gear = Player().getPlayerEquipment();
  if (engine::GameObject* content = Shown("Scroll View/Viewport/Content")) invetoryContent = content;
  if (engine::GameObject* tabs = Shown(TabsPath()))
    for (engine::GameObject* tab : WindowLookup::LiveChildren(*tabs)) SelectTab(*tab, filterType, 1158, 1128);

  engine::GameObject* content = invetoryContent.Get();
  if (content)
    for (engine::GameObject* cell : WindowLookup::LiveChildren(*content)) engine.Destroy(cell);
  inventoryItems.clear();
  // The search is by tag over the whole engine, not just below this panel. The list ends up
  // holding handles to the icons being destroyed here, not to the new ones built afterwards.
  for (engine::GameObject* icon : engine.FindGameObjectsWithTag("Item Object")) {
    inventoryItems.emplace_back(icon);
    engine.Destroy(icon);
  }

  ObjectsGenerator& factory = Factory();
  const auto rows = GlobalServices::Progress().GetTableData<Inventory>();
  // Builds one row's icon inside the given slot or cell. A row whose icon cannot be made is logged
  // and yields null, so one bad row does not stop the rest of the redraw.
  auto build = [&](const std::shared_ptr<Inventory>& row, engine::GameObject* cell) -> DragHandler* {
    try {
      engine::GameObject* icon = factory.GenerateItemObject(row->id, nullptr, false, false);
      icon->SetParent(cell, false);
      icon->transform().SetLocalScale(glm::vec3(1.0f));
      DragHandler* handler = icon->GetComponent<DragHandler>();
      handler->scrollContent = content;
      handler->isDraggable = true;  // worn icons too
      return handler;
    } catch (const std::exception& e) {
      engine::Log::Warning("Inventory row " + std::to_string(row->id) + " not shown: " + e.what());
      return nullptr;
    }
  };

  SlotItems.clear();
  const auto slots = engine.FindGameObjectsWithTag("ItemSlot");
  for (engine::GameObject* slot : slots) SlotItems.emplace_back(slot);
  for (const auto& row : rows) {
    if (row->placement == 0) continue;
    // There is no break after a success, so two slots with the same itemPlacing would each get an
    // icon of the row. A failed build gives up on that row.
    for (engine::GameObject* slotObject : slots)
      if (const Slot* slot = slotObject->GetComponent<Slot>(); slot && slot->itemPlacing == row->placement)
        if (!build(row, slotObject)) break;
  }

  std::vector<std::shared_ptr<Inventory>> backpack;
  for (const auto& row : rows)
    if (row->placement == 0) backpack.push_back(row);
  // The subclass's count limits what is drawn: with 40 cells and 43 backpack rows the last three
  // get no icon, though they stay stored.
  const int cells = CellCount(gear);
  // Without a grid there is nowhere to put cells: the backpack is not drawn.
  for (int i = 0; content && i < cells; ++i) {
    engine::GameObject* cell = factory.GenerateSlotObject(0);
    cell->SetParent(content, false);
    cell->transform().SetLocalScale(glm::vec3(1.0f));
    // Cells past the last row stay empty; they are the ones a split later looks for.
    if (i >= static_cast<int>(backpack.size())) continue;
    // With filterType 2, an icon whose coloreTypeDigit is 3 loses its whole cell. Empty cells are
    // kept whatever the filter is.
    DragHandler* icon = build(backpack[static_cast<std::size_t>(i)], cell);
    // Only the filter's colour digit takes a cell out here.
    if (icon && filterType > 0 && icon->coloreTypeDigit != filterType) engine.Destroy(cell);
  }
  updateInventoryHeader();
}

DragHandler* OlderInventoryPanel::Selected() const { return IconOf(selectedItem); }

// A displayed stack of 3 becomes 2 and a stack of 1 disappears. Nothing is written, so the next
// redraw shows the stored count again.
void OlderInventoryPanel::eatSelectedItem() {
  DragHandler* icon = Selected();
  if (icon && IsEdible(icon->coloreType)) {
    if (icon->countValue > 1) {
      // The icon shows one less; the shared row keeps what is stored.
      auto row = std::move(icon->rowData);
      // The row is held aside while setCount runs, so the call has no row to reach through the
      // icon. It has to be put back afterwards, because split and delete read it.
      icon->rowData = nullptr;
      icon->setCount(icon->countValue - 1, false, false);
      icon->rowData = std::move(row);
    } else {
      gameObject().engine().Destroy(&icon->gameObject());
    }
  }
  AfterAction();
}

// Moves part of the selected stack into a new stored row, shown in the first empty cell. With no
// stored row, no grid or no empty cell nothing is written and only AfterAction runs; with no
// selected icon even that is skipped.
void OlderInventoryPanel::splitSelectedItem() {
  DragHandler* icon = Selected();
  if (!icon) return;
  engine::Log::Info("SPLITTING: " + TextForm::Of(icon->countValue));
  const auto split = GridRules::SplitStack(icon->countValue);
  engine::GameObject* grid = Shown(kGridPath);
  // A stack that is not stored is not split: the new row would be an item out of nothing.
  if (split && grid && icon->rowData && icon->rowData->id > 0) {
    engine::Log::Info("DIV: " + TextForm::Of(split->split) + " = " + TextForm::Of(split->kept));
    // The icon's starting cell is passed over even if it holds no live child at the moment, so the
    // new part cannot land in the place the icon came from.
    engine::GameObject* start = icon->startParent.Get();
    engine::GameObject* target = nullptr;
    for (engine::GameObject* cell : WindowLookup::LiveChildren(*grid))
      if (cell != start && WindowLookup::LiveChildren(*cell).empty()) {
        target = cell;
        break;
      }
    if (target) {
      // The transaction covers the store but not the number on the icon, so the handler needs the
      // old count to put it back.
      const float countBefore = icon->countValue;
      engine::GameObject* made = nullptr;
      try {
        // The lowered count and the new row belong together: if only one of them were kept, the
        // total number of items would change.
        DataManager::Transaction tx(GlobalServices::Progress());
        icon->setCount(split->kept, true, false);
        // The row is created with a count of 1 and gets its real count from part->setCount once
        // its icon exists.
        const int rowId = Factory().GenerateInventoryItem(icon->rowData->item_id, 1);
        // A refusal comes back as an id of 0 or less, not as an exception; throwing sends it down
        // the same undo path as other failures.
        if (rowId <= 0) throw std::runtime_error("the new row was refused");
        made = Factory().GenerateItemObject(rowId, nullptr, false, false);
        made->SetParent(target, false);
        made->transform().SetLocalScale(glm::vec3(1.0f));
        DragHandler* part = made->GetComponent<DragHandler>();
        part->isDraggable = true;
        part->scrollContent = grid;
        part->setCount(split->split, true, false);
        tx.Commit();
      } catch (const std::exception& e) {
        if (made) gameObject().engine().Destroy(made);
        if (icon->gameObject().IsAlive()) icon->setCount(countBefore, false, false);
        engine::Log::Error(std::string("Splitting failed, nothing changed: ") + e.what());
      }
    }
  }
  AfterAction();
}

// True does not mean the row is gone: a delete that failed and was undone returns true as well.
// False means there was no stored row to delete.
bool OlderInventoryPanel::DeleteSelected() {
  DragHandler* icon = Selected();
  if (!icon || !icon->rowData || icon->rowData->id <= 0) return false;
  const int placement = icon->rowData->placement;
  // Placements 1 to 9 count towards the player's numbers, so only these need the recalculation and
  // the dressing event. Placement 0 is the backpack.
  const bool worn = placement >= 1 && placement <= 9;
  PlayerData& player = Player();
  // UpdatePlayerData changes the player in memory, which the transaction does not undo, so the
  // numbers are saved before the first change.
  const PlayerNumbers before(player);
  try {
    DataManager& progress = GlobalServices::Progress();
    DataManager::Transaction tx(progress);
    progress.DeleteRowData<Inventory>(icon->rowData->id);
    if (worn) {
      player.UpdatePlayerData();
      GlobalServices::RaiseStatus("Profile");
    }
    GlobalServices::RaiseStatus("ConsumeItem");
    tx.Commit();
  } catch (const std::exception& e) {
    before.RestoreTo(player);
    engine::Log::Error(std::string("Deleting failed, nothing changed: ") + e.what());
    return true;
  }
  // These two steps wait for the commit, since the handler could not take back a queued event or a
  // destroyed icon.
  if (worn) player.Invoke("dressingEvent", 0.5f);
  gameObject().engine().Destroy(&icon->gameObject());
  return true;
}

void OlderInventoryPanel::TintBackpackSlots(engine::Engine& engine) {
  for (engine::GameObject* slot : engine.FindGameObjectsWithTag("ItemSlot"))
    if (const Slot* s = slot->GetComponent<Slot>(); s && s->slotType == 0) Tint(slot, On());
}

engine::GameObject* OlderInventoryPanel::Shown(const std::string& path) const {
  return ShownObjects::Find(gameObject().engine(), path);
}

// Loot mode of the inventory window ("PickupFull"): three loot cells above the backpack grid.
// The search's rows live in a LootSession, apart from the icons: before each use the window
// reads where every loot icon sits, a grid redraw draws them again instead of destroying loot,
// and the search closes once. Take-all and close are one transaction each; what they change in
// memory (places, icons, the window) is changed after the commit.
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Resources.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/ObjectsGenerator.hpp"
#include "player/cells/Slot.hpp"
#include "player/state/GlobalServices.hpp"
#include "player/state/PlayerData.hpp"
#include "player/windows/LootRows.hpp"
#include "player/windows/ShowInventory.hpp"

using namespace GlobalServices;
using Where = LootSession::Where;

namespace {

constexpr float kLootCellScale = 1.4f;
constexpr float kCloseDelay = 0.5f;

PlayerData& Player() { return Services::Require(&Global::PlayerData, "PlayerData"); }
ObjectsGenerator* Factory() { return Services::Get(&Global::ObjectsGenerator, "ObjectsGenerator"); }

DragHandler* IconIn(const engine::GameObject* cell) {
  if (!cell) return nullptr;
  for (std::size_t i = 0; i < cell->childCount(); ++i)
    if (auto* h = cell->GetChild(i)->GetComponent<DragHandler>()) return h;
  return nullptr;
}

bool IsDescendant(const engine::GameObject* go, const engine::GameObject* ancestor) {
  for (; go; go = go->parent())
    if (go == ancestor) return true;
  return false;
}

// The window objects with an open search.
std::vector<ShowInventory*> OpenLootWindows(engine::Engine& engine) {
  std::vector<ShowInventory*> out;
  for (ShowInventory* w : engine.FindObjectsOfType<ShowInventory>(true))
    if (w->loot().open()) out.push_back(w);
  return out;
}

}  // namespace

void ShowInventory::pickupItems(std::shared_ptr<SearchCorpseEvent> evData) {
  if (!evData) return;
  if (loot_.open()) closePickup();  // an earlier search ends first, with its own EndSearch
  dropItems = {};
  PlaceLootPreviewCamera();
  evDataStore = evData;
  loot_.Open(LootRows::Of(*evData), LootRows::Classify);
  ++search_;
  for (const auto& e : loot_.offered()) {
    dropItems[e.cell] = e.row;
    engine::Log::Info("DROP ITEM: " + std::to_string(e.row->item_id) + " === " + std::to_string(e.row->placement));
  }
  lootIcons_.assign(loot_.offered().size(), {});
  lootDrawn_.assign(loot_.offered().size(), false);
  RunState().lockClicks = true;
  MakeLootCells();
  gameObject().SetActive(true);  // its showing redraws the grid, and with it the loot
  DrawLootIcons();
}

void ShowInventory::LateUpdate() {
  // Drops move the icons; keeping up each frame means a lifted icon counts from its last cell.
  if (loot_.open()) SyncLoot();
}

void ShowInventory::PlaceLootPreviewCamera() {
  engine::GameObject* player = gameObject().engine().Find("PlayerMain");
  if (!player) return;
  auto* controller = player->GetComponentInChildren<engine::ThirdPersonController>(true);
  if (!controller) return;
  cc = engine::Handle<engine::ThirdPersonController>(controller);
  DestroyPreviewCamera();
  if (PreviewCamera.empty()) return;
  engine::GameObject* cam = gameObject().engine().resources().Instantiate(PreviewCamera);
  if (!cam) return;
  cam->transform().SetLocalPosition(glm::vec3(0.0f, 3.0f, 0.0f));
  cam->transform().SetLocalRotation(glm::quat(0.0f, -75.0f, 0.0f, 0.0f));  // (w, x, y, z): the raw x -75
  engine::GameObject* root = &controller->gameObject();
  while (root->parent()) root = root->parent();
  cam->SetParent(root, true);
  cam->transform().SetLocalPosition(controller->gameObject().transform().localPosition() + glm::vec3(0.0f, 2.0f, 1.5f));
  cam->transform().SetLocalRotation(cam->transform().localRotation() *
                                    glm::quat(glm::radians(glm::vec3(-50.0f, 0.0f, 180.0f))));
  pCam = engine::Handle<engine::GameObject>(cam);
}

void ShowInventory::MakeLootCells() {
  lootCells_ = {};
  engine::GameObject* content = itemsContent.Get();
  ObjectsGenerator* factory = Factory();
  if (!content || !factory) return;
  for (std::size_t i = content->childCount(); i-- > 0;) gameObject().engine().Destroy(content->GetChild(i));
  for (int k = 0; k < LootSession::kPlaces; ++k) {
    engine::GameObject* cell = factory->GenerateSlotObject(0);
    if (!cell) continue;
    cell->SetParent(content, false);
    cell->transform().SetLocalScale(glm::vec3(1.0f));
    if (auto* slot = cell->GetComponent<Slot>()) slot->slotScale = kLootCellScale;
    lootCells_[k] = engine::Handle<engine::GameObject>(cell);
  }
}

engine::GameObject* ShowInventory::LootIcon(LootSession::Entry& e, engine::GameObject* cell) {
  ObjectsGenerator* factory = Factory();
  if (!factory || !cell) return nullptr;
  engine::GameObject* icon = nullptr;
  try {
    icon = factory->GenerateItemObject(0, e.row, false, false);
  } catch (const std::exception& ex) {
    engine::Log::Warning(std::string("PickupFull: a loot row is not shown: ") + ex.what());  // it stays loot
  }
  if (!icon) return nullptr;
  icon->SetParent(cell, false);
  icon->transform().SetLocalScale(glm::vec3(1.0f));
  if (auto* h = icon->GetComponent<DragHandler>()) {
    if (e.kind == LootSession::Kind::Money)
      h->isMoneyItem = true;
    else
      h->isDraggable = true;
    if (e.where == Where::BackpackCell) h->scrollContent = invetoryContent;
  }
  const std::size_t place = static_cast<std::size_t>(&e - loot_.offered().data());
  lootIcons_[place] = engine::Handle<engine::GameObject>(icon);
  lootDrawn_[place] = true;
  return icon;
}

engine::GameObject* ShowInventory::FreeLootCell() const {
  for (const auto& c : lootCells_)
    if (c.Get() && !IconIn(c.Get())) return c.Get();
  return nullptr;
}

engine::GameObject* ShowInventory::FreeGridCell() const {
  engine::GameObject* grid = invetoryContent.Get();
  if (!grid) return nullptr;
  for (std::size_t i = 0; i < grid->childCount(); ++i) {
    engine::GameObject* cell = grid->GetChild(i);
    if (cell->IsAlive() && !IconIn(cell)) return cell;
  }
  return nullptr;
}

engine::GameObject* ShowInventory::FreeSlot(int placement) const {
  for (engine::GameObject* go : gameObject().engine().FindGameObjectsWithTag("ItemSlot")) {
    if (!IsDescendant(go, &gameObject())) continue;
    auto* slot = go->GetComponent<Slot>();
    if (slot && slot->itemPlacing == placement && !IconIn(go)) return go;
  }
  return nullptr;
}

void ShowInventory::DrawLootIcons() {
  auto lootCellIndex = [this](const engine::GameObject* cell) {
    for (int k = 0; k < LootSession::kPlaces; ++k)
      if (cell && lootCells_[k].Get() == cell) return k;
    return -1;
  };
  for (std::size_t i = 0; i < loot_.offered().size(); ++i) {
    LootSession::Entry& e = *loot_.OfPlace(static_cast<int>(i));
    if (e.where == Where::Taken || lootIcons_[i].Get()) continue;
    // Its own place when free; else a free backpack cell for loot that was in the backpack
    // or a slot; else any free loot cell (there are as many as offered rows).
    engine::GameObject* cell = nullptr;
    Where where = e.where;
    int index = e.cell;
    if (e.where == Where::LootCell && lootCells_[e.cell].Get() && !IconIn(lootCells_[e.cell].Get())) {
      cell = lootCells_[e.cell].Get();
    } else if (e.where == Where::Slot && (cell = FreeSlot(e.cell))) {
    } else if (e.where != Where::LootCell && (cell = FreeGridCell())) {
      where = Where::BackpackCell;
      index = static_cast<int>(cell->GetSiblingIndex());
    } else if ((cell = FreeLootCell())) {
      where = Where::LootCell;
      index = lootCellIndex(cell);
    }
    if (!cell) continue;  // kept in the session: the close still takes or returns it
    loot_.Move(e.row.get(), where, index);
    LootIcon(e, cell);
  }
}

bool ShowInventory::Locate(const engine::GameObject* cell, LootSession::Where& where, int& index) const {
  if (!cell) return false;
  for (int k = 0; k < LootSession::kPlaces; ++k)
    if (lootCells_[k].Get() == cell) {
      where = Where::LootCell, index = k;
      return true;
    }
  if (invetoryContent.Get() && cell->parent() == invetoryContent.Get()) {
    where = Where::BackpackCell, index = static_cast<int>(cell->GetSiblingIndex());
    return true;
  }
  if (auto* slot = cell->GetComponent<Slot>(); slot && slot->itemPlacing > 0) {
    where = Where::Slot, index = slot->itemPlacing;
    return true;
  }
  return false;
}

engine::GameObject* ShowInventory::CellAt(LootSession::Where where, int index) const {
  switch (where) {
    case Where::LootCell: return index >= 0 && index < LootSession::kPlaces ? lootCells_[index].Get() : nullptr;
    case Where::BackpackCell: {
      engine::GameObject* grid = invetoryContent.Get();
      return grid && index >= 0 && static_cast<std::size_t>(index) < grid->childCount() ? grid->GetChild(index) : nullptr;
    }
    case Where::Slot: return FreeSlot(index);
    default: return nullptr;
  }
}

void ShowInventory::SyncLoot() {
  const auto& offered = loot_.offered();
  for (std::size_t i = 0; i < offered.size(); ++i) {
    const LootSession::Entry& e = offered[i];
    if (e.where == Where::Taken) continue;
    engine::GameObject* icon = lootIcons_[i].Get();
    if (!icon) {
      // Its icon went without a redraw: eaten up, or money that was tapped and flew away.
      if (lootDrawn_[i]) loot_.Take(e.row.get());
      continue;
    }
    auto* h = icon->GetComponent<DragHandler>();
    if (e.kind == LootSession::Kind::Money && h && !h->isMoneyItem) {
      loot_.Take(e.row.get());  // credited by its tap
      continue;
    }
    Where where{};
    int index = 0;
    if (Locate(icon->parent(), where, index)) {
      loot_.Move(e.row.get(), where, index);
    } else if (h && Locate(h->startParent.Get(), where, index)) {
      loot_.Lift(e.row.get(), where, index);  // lifted or dragged: it counts from where it began
    } else {
      loot_.Move(e.row.get(), Where::Finger, 0);
    }
  }
}

std::array<std::shared_ptr<MetricsTypes::Inventory>, 3> ShowInventory::StoredInLootCells() const {
  std::array<std::shared_ptr<MetricsTypes::Inventory>, 3> out{};
  for (int k = 0; k < LootSession::kPlaces; ++k)
    if (DragHandler* h = IconIn(lootCells_[k].Get()))
      if (h->rowData && h->rowData->id > 0) out[k] = h->rowData;
  return out;
}

void ShowInventory::KeepLootBeforeSweep(engine::Engine& engine) {
  for (ShowInventory* w : OpenLootWindows(engine)) {
    w->SyncLoot();
    for (const auto& e : w->loot_.offered())
      if (e.where == Where::Finger) w->loot_.Move(e.row.get(), e.startWhere, e.startCell);
    // The sweep takes the icons; the rows stay where they were, to be drawn again.
    std::fill(w->lootIcons_.begin(), w->lootIcons_.end(), ObjectRef{});
    std::fill(w->lootDrawn_.begin(), w->lootDrawn_.end(), false);
  }
}

void ShowInventory::RedrawLootAfterSweep(engine::Engine& engine) {
  for (ShowInventory* w : OpenLootWindows(engine)) w->DrawLootIcons();
}

// The backpack's free cells less those the loot already fills, as the rows stand now.
int ShowInventory::FreeCellsForLoot() {
  return Player().getPlayerEquipment().backpackSlotsFree - loot_.InBackpackCells();
}

void ShowInventory::pickAll() {
  if (!loot_.open()) return;
  SyncLoot();
  const auto stored = StoredInLootCells();
  std::vector<const LootSession::Entry*> taken;
  std::vector<int> storedCells;
  int noRoom = 0;
  {
    DataManager::Transaction tx(Progress());
    for (int k = LootSession::kPlaces - 1; k >= 0; --k) {
      if (stored[k]) {
        storedCells.push_back(k);  // already the player's: nothing to write
        continue;
      }
      LootSession::Entry* e = loot_.InLootCell(k);
      if (!e) continue;
      if (e->kind == LootSession::Kind::Money) {
        if (Player().changeMoney(e->row->placement)) taken.push_back(e);  // a refused credit stays in the loot
      } else if (FreeCellsForLoot() > 0) {
        // Counted anew for each icon: a merge into a held stack takes no cell.
        if (LootRows::Give(*e->row)) taken.push_back(e);
      } else {
        ++noRoom;
      }
    }
    tx.Commit();
  }
  if (noRoom > 0)
    engine::Log::Warning("pickAll: no free backpack cell for " + std::to_string(noRoom) + " item" + (noRoom == 1 ? "" : "s") +
                         "; left in the loot");
  for (const LootSession::Entry* e : taken) {
    dropItems[e->cell] = nullptr;
    const std::size_t place = static_cast<std::size_t>(e - loot_.offered().data());
    if (auto* icon = lootIcons_[place].Get()) gameObject().engine().Destroy(icon);
    lootIcons_[place] = {};
    loot_.Take(e->row.get());
  }
  for (int k : storedCells)
    if (DragHandler* h = IconIn(lootCells_[k].Get())) gameObject().engine().Destroy(&h->gameObject());
  const int search = search_;
  PerformWithDelay(kCloseDelay, [this, search] {
    if (search == search_) closePickup();
  });
}

void ShowInventory::closePickup() {
  if (!loot_.open()) return;
  SyncLoot();
  // An icon under the finger goes back to where its drag began.
  const auto& offered = loot_.offered();
  for (std::size_t i = 0; i < offered.size(); ++i) {
    const LootSession::Entry& e = offered[i];
    if (e.where != Where::Finger) continue;
    loot_.Move(e.row.get(), e.startWhere, e.startCell);
    engine::GameObject* icon = lootIcons_[i].Get();
    engine::GameObject* start = CellAt(e.startWhere, e.startCell);
    if (icon && start) icon->SetParent(start, false);
  }
  const auto plan = loot_.FullClose(StoredInLootCells());
  std::vector<LootSession::Row> left = plan.leftovers;
  {
    DataManager::Transaction tx(Progress());
    for (const auto& row : plan.deleteStored) Progress().DeleteRowData<MetricsTypes::Inventory>(row->id);
    for (const auto& row : plan.take)
      if (!LootRows::Give(*row)) left.push_back(LootSession::Leftover(*row));  // refused: it stays loot
    LootRows::RaiseEndSearch(evDataStore, left);
    tx.Commit();
  }
  EndLoot();
}

void ShowInventory::EndLoot() {
  RunState().lockClicks = false;
  for (auto& icon : lootIcons_)
    if (auto* go = icon.Get()) gameObject().engine().Destroy(go);
  for (const auto& cell : lootCells_)
    if (DragHandler* h = IconIn(cell.Get())) gameObject().engine().Destroy(&h->gameObject());
  lootIcons_.clear();
  lootDrawn_.clear();
  dropItems = {};
  loot_.Closed();
  DestroyPreviewCamera();
  gameObject().SetActive(false);
}

// The router's event handlers: loot routing on a search, the building windows of a zone, the
// level-up window of a level gained, the game-over window of the survivor's death, the bridge
// repair window and the base warning.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "foundation/data/records/DictBase.hpp"
#include "foundation/data/records/DictWorld.hpp"
#include "foundation/events/InfoShowEvent.hpp"
#include "player/state/GlobalServices.hpp"
#include "combat/player/PlayerManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/events/DressingEvent.hpp"
#include "player/cells/ObjectsGenerator.hpp"
#include "player/inventory/RowUpdate.hpp"
#include "player/state/PlayerData.hpp"
#include "ui/windows/OwnBodyReturn.hpp"
#include "player/windows/PickupSmall.hpp"
#include "player/windows/ShowInventory.hpp"
#include "ui/windows/LeavingBase.hpp"
#include "ui/windows/LootRoom.hpp"
#include "ui/windows/RestoreBridge.hpp"
#include "ui/windows/WindowProcessor.hpp"

using namespace GlobalServices;

namespace {

constexpr int kOwnBodyLayer = 8;  // the survivor's own body, left where it died
constexpr int kBuildingZone = 1;
// Compared with the zone's PersonOrBuilding_id, so it is the id of one building row and not a
// building type.
constexpr int kShopBuilding = 6;

// A null list is logged as 0, the same as an empty one.
std::string Count(const SharedList<MetricsTypes::Inventory>& rows) { return std::to_string(rows ? rows->size() : 0); }

// Null rows are skipped, so fewer lines than the logged count can appear.
void LogRows(const SharedList<MetricsTypes::Inventory>& rows) {
  if (!rows) return;
  for (const auto& row : *rows)
    if (row) engine::Log::Info("FOUND ITEM: " + std::to_string(row->item_id));
}

}  // namespace

void WindowProcessor::Start() {
  EventsServer* bus = Services::EventsServer();
  // Without a bus the router hears no events, but its show methods can still be called directly.
  if (!bus) return;
  bus->AddListener<SearchCorpseEvent>(this, &WindowProcessor::OnSearchCorpseEvent);
  bus->AddListener<ZoneEvent>(this, &WindowProcessor::OnZoneEvent);
  bus->AddListener<HeroEvent>(this, &WindowProcessor::OnHeroEvent);
  bus->AddListener<GameOverEvent>(this, &WindowProcessor::OnGameOverEvent);
  bus->AddListener<BridgeEvent>(this, &WindowProcessor::ShowRestoreWin);
  bus->AddListener<UpdateStatusEvent>(this, &WindowProcessor::StatusUpdateListner);
}

void WindowProcessor::OnGameOverEvent(std::shared_ptr<GameOverEvent>) {}

void WindowProcessor::ShowRestoreWin(std::shared_ptr<BridgeEvent> ev) {
  if (auto* window = ControllerOf<RestoreBridge>(BridgeRestoreWindow, "BridgeRestoreWindow", "RestoreBridge"))
    window->ShowRestore(std::move(ev));
}

void WindowProcessor::StatusUpdateListner(std::shared_ptr<UpdateStatusEvent> ev) {
  if (!ev) return;
  // One flag tells the window which of the two refusals it shows: true for hunger, false for
  // tiredness.
  const bool food = ev->type == "notEnoughFoodForRaid";
  if (!food && ev->type != "notEnoughEnergyForRaid") return;
  if (auto* warning = ControllerOf<LeavingBase>(LeaveBaseWarningWindow, "LeaveBaseWarningWindow", "LeavingBase"))
    warning->showBaseWarningWindow(food);
}

void WindowProcessor::OnHeroEvent(std::shared_ptr<HeroEvent> ev) {
  if (!ev) return;
  if (ev->status == HeroEvent::Status::GetLevel) ShowLevelUpWindow();
  else if (ev->status == HeroEvent::Status::Died) showGameOverWindow();
}

// LootRoom::Count works the result out from the free backpack slots, the loot rows and a callback
// that asks the player about an item id. A null loot list counts as empty. With no player the
// result is 0 and *view stays untouched.
int WindowProcessor::FreeCells(const SharedList<MetricsTypes::Inventory>& loot, gearData* view) {
  PlayerData* player = Services::Get(&Global::PlayerData, "PlayerData");
  if (!player) return 0;
  const gearData gear = player->getPlayerEquipment();
  // The caller gets the same equipment view the count was made from, so the two cannot disagree.
  if (view) *view = gear;
  return LootRoom::Count(gear.backpackSlotsFree, loot ? *loot : LootRoom::Rows{},
                         [player](int itemId) { return player->checkAvailableItems(itemId); });
}

void WindowProcessor::BackpackToast() {
  PlayerData* player = Services::Get(&Global::PlayerData, "PlayerData");
  auto toast = std::make_shared<InfoShowEvent>();
  toast->text = Text("need_bigger_backpack");
  toast->duration = 3;
  // Fallback picture, kept when the player, the backpack, its dictionary row or the picture name
  // is missing; the image is then "Equipment/BackPack 7_1".
  std::string pic = "BackPack 7_1";
  if (player) {
    const gearData gear = player->getPlayerEquipment();
    if (gear.backpack && gear.backpack->dict && gear.backpack->dict->pic) pic = *gear.backpack->dict->pic;
  }
  toast->image = "Equipment/" + pic;
  Raise(std::move(toast));
}

void WindowProcessor::OnSearchCorpseEvent(std::shared_ptr<SearchCorpseEvent> ev) {
  if (!ev) return;
  switch (ev->status) {
    case SearchCorpseEvent::Status::StartSearch: {
      engine::Log::Info("LOOT START:" + Count(ev->lootItems));
      LogRows(ev->lootItems);
      const int rows = ev->lootItems ? static_cast<int>(ev->lootItems->size()) : 0;
      // Four rows against a result of 3 raise the toast, against 4 they do not. The toast only
      // informs: nothing here stops the search.
      if (FreeCells(ev->lootItems) < rows) BackpackToast();
      break;
    }
    case SearchCorpseEvent::Status::ShowWindow: ShowLootWindow(ev); break;
    case SearchCorpseEvent::Status::EndSearch:
      engine::Log::Info("LOOT LEFT:" + Count(ev->lootItems));
      LogRows(ev->lootItems);
      break;
    case SearchCorpseEvent::Status::CancelSearch: break;
  }
}

void WindowProcessor::ShowLootWindow(const std::shared_ptr<SearchCorpseEvent>& ev) {
  // A search without a list offers nothing: the windows get an empty one, so the search still
  // ends with its EndSearch when the window closes.
  if (!ev->lootItems) ev->lootItems = std::make_shared<std::vector<std::shared_ptr<MetricsTypes::Inventory>>>();
  // Filled by FreeCells and needed only for the survivor's own body. It stays default when there
  // is no player, a case ReturnOwnBody rejects before using it.
  gearData gear;
  const int free = FreeCells(ev->lootItems, &gear);
  engine::Log::Info("FREE SLOTS :" + std::to_string(free) + " <> " + Count(ev->lootItems));
  engine::GameObject* searched = ev->gameObject.Get();
  // Tested before the window choice, so the own body opens neither loot window.
  if (searched && searched->layer() == kOwnBodyLayer) {
    ReturnOwnBody(ev, free, gear);
    return;
  }
  if (LootRoom::NeedsFullWindow(free, *ev->lootItems)) OpenFullLoot(ev);
  else OpenSmallLoot(ev);
}

void WindowProcessor::OnZoneEvent(std::shared_ptr<ZoneEvent> ev) {
  // Other zone types and other statuses of a building zone end here, before any lookup.
  if (!ev || ev->zonePointType != kBuildingZone || ev->status != ZoneEvent::Status::Reached) return;
  DataManager* dictionary = Services::Dictionary();
  if (!dictionary) return;
  // A zone or building the static data lacks opens nothing: the player walks on.
  bool exists = false;
  const auto zone = dictionary->GetRowData<DictTypes::OnLevelZone>(ev->zonePointID, exists);
  if (!exists) {
    engine::Log::Warning("ZONE " + std::to_string(ev->zonePointID) + ": no such zone row, no window");
    return;
  }
  const auto building = dictionary->GetRowData<DictTypes::Buildings>(zone->PersonOrBuilding_id, exists);
  if (!exists) {
    engine::Log::Warning("ZONE " + std::to_string(ev->zonePointID) + ": no building row " +
                         std::to_string(zone->PersonOrBuilding_id) + ", no window");
    return;
  }
  engine::Log::Info("POrB: " + std::to_string(zone->PersonOrBuilding_id) + " = " + std::to_string(zone->id) + " ZT " +
                    std::to_string(zone->zone_type) + " ZPID: " + std::to_string(ev->zonePointID));
  // The building's name_text_id doubles as the type id given to the windows, and 0 or less opens
  // nothing. For example, building 6 with name_text_id 40 leads to showShopWindow(6, 40), and
  // building 7 with 40 to showProductionWindow(7, 40).
  if (building->name_text_id <= 0) return;
  if (zone->PersonOrBuilding_id == kShopBuilding) showShopWindow(building->id, building->name_text_id);
  else showProductionWindow(building->id, building->name_text_id);
}

void WindowProcessor::OpenFullLoot(const std::shared_ptr<SearchCorpseEvent>& ev) {
  // The window shows itself once it holds the loot.
  if (ShowInventory* window = InventoryOf(pickupFullWindow, "pickupFullWindow")) window->pickupItems(ev);
}

void WindowProcessor::OpenSmallLoot(const std::shared_ptr<SearchCorpseEvent>& ev) {
  // InventoryOf finds only ShowInventory, and this popup carries a different controller, hence the
  // separate lookup.
  engine::GameObject* w = pickupSmallWindow.Get();
  auto* popup = w ? w->GetComponent<PickupSmall>() : nullptr;
  if (!popup) {
    engine::Log::Warning("WindowProcessor: pickupSmallWindow has no PickupSmall");
    return;
  }
  popup->pickupItems(ev);  // the popup shows itself once it holds the loot
}

// Raises a new event and leaves the incoming one unchanged. It carries the same game object, so
// listeners can tell which body the search was on. The router listens to this event type too, and
// its own handler logs the rows left.
void WindowProcessor::EndSearch(const std::shared_ptr<SearchCorpseEvent>& ev, SharedList<MetricsTypes::Inventory> left) {
  auto end = std::make_shared<SearchCorpseEvent>();
  end->status = SearchCorpseEvent::Status::EndSearch;
  end->lootItems = std::move(left);
  end->gameObject = ev->gameObject;
  Raise(std::move(end));
}

// Plans the return, checks the room, writes everything in one transaction and only then announces
// it. Each path out raises EndSearch: with the event's full list when nothing was returned,
// otherwise with the rows that stayed behind. The caller must have checked that ev->gameObject
// yields an object and that ev->lootItems is set.
void WindowProcessor::ReturnOwnBody(const std::shared_ptr<SearchCorpseEvent>& ev, int free, const gearData& gear) {
  auto* body = ev->gameObject.Get()->GetComponent<PlayerManager>();
  PlayerData* player = Services::Get(&Global::PlayerData, "PlayerData");
  ObjectsGenerator* generator = Services::Get(&Global::ObjectsGenerator, "ObjectsGenerator");
  if (!body || !player || !generator) {
    // Nothing can be given back: the body keeps what it holds.
    engine::Log::Warning(std::string("OWN BODY: ") + (body ? "no player services" : "no PlayerManager on the body") +
                         ", nothing returned");
    EndSearch(ev, ev->lootItems);
    return;
  }
  // The rows come from the body's own list, which holds their old slots, and not from the event.
  // The vector is copied but the rows in it stay shared; a missing list gives an empty plan.
  const auto list = body->lootDropWithPlacementForOrlend ? *body->lootDropWithPlacementForOrlend : LootRoom::Rows{};
  const OwnBodyReturn plan = OwnBodyReturn::Plan(list, gear, [player](int id) { return player->checkAvailableItems(id); });
  for (const auto& row : list)
    if (row) engine::Log::Info("CORPSE FOUND: " + std::to_string(row->item_id) + " IN SLOT: " + std::to_string(row->placement));
  engine::Log::Info("neededSlots: " + std::to_string(plan.needed));
  // All or nothing: with 4 free and 5 needed not even the first four go back, while 5 free and 5
  // needed goes ahead.
  if (free < plan.needed) {
    BackpackToast();
    EndSearch(ev, ev->lootItems);
    return;
  }
  // Every row back in one transaction: a failed write leaves the inventory and the body as they were.
  auto kept = std::make_shared<LootRoom::Rows>();
  DataManager& progress = Progress();
  try {
    // Declared inside the try, so a throw destroys it uncommitted before the handler runs. A throw
    // from Commit itself lands in the same handler.
    DataManager::Transaction tx(progress);
    for (const OwnBodyReturn::Item& item : plan.items) {
      const auto& row = item.row;
      // A row with item_id 0 is money, and its placement holds the amount and not a slot: a
      // placement of 50 calls changeMoney(50) and adds no inventory row.
      if (row->item_id == 0) {
        if (!player->changeMoney(row->placement)) kept->push_back(row);  // refused: it stays with the body
        continue;
      }
      const int rowId = generator->AddInventoryItem(row->item_id, row->count.value_or(""), false);
      if (rowId < 1) {
        kept->push_back(row);  // refused (no such item, bad count): it stays with the body
        continue;
      }
      // No old slot to restore, so the new row keeps the placement it was added with.
      if (item.slot < 1) continue;
      // AddInventoryItem returns only an id, so the row is read back before its placement can be
      // changed.
      const auto stored = progress.GetRowData<MetricsTypes::Inventory>(rowId);
      const int placement = item.slot;
      // A refused item is merely kept and the loop goes on, but a failed placement write throws
      // and so abandons the whole return, including the items already added.
      if (!UpdateInventoryRow(progress, stored, [placement](MetricsTypes::Inventory& r) { r.placement = placement; }))
        throw std::runtime_error("inventory row " + std::to_string(rowId) + " is not stored");
    }
    // Rows the plan did not take join the refused ones, so the closing event lists both.
    for (const auto& row : plan.left) kept->push_back(row);
    tx.Commit();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("OWN BODY: nothing returned, ") + e.what());
    // The partly filled kept list is dropped here: as nothing was returned, the event's full list
    // is what remains.
    EndSearch(ev, ev->lootItems);
    return;
  }
  // Raised after the commit, so listeners that read the inventory find the returned items stored.
  auto dressing = std::make_shared<DressingEvent>();
  dressing->status = true;
  Raise(std::move(dressing));
  // When everything went back this list is empty, not null.
  EndSearch(ev, kept);
}

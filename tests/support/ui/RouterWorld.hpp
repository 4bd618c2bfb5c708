#pragma once
// The window router's test world: the player's world with the item factory (CellsWorld), the
// search, zone, popup, game-over and bridge event hosts on its bus, and a "Windows" root holding
// a WindowProcessor and hidden window objects for the loot and building windows. Searches and
// zone events sent on the bus are recorded, the EndSearch lists among them.
#include <memory>
#include <string>
#include <vector>

#include "foundation/events/EventHosts.hpp"
#include "tests/support/player/CellsWorld.hpp"
#include "player/cells/ObjectsGenerator.hpp"
#include "player/windows/PickupSmall.hpp"
#include "player/windows/ShowInventory.hpp"
#include "ui/UiTypes.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace ui_test {

using Rows = std::vector<std::shared_ptr<MetricsTypes::Inventory>>;

// An unstored loot row: an item with its count text, or money (item 0) with the amount.
inline std::shared_ptr<MetricsTypes::Inventory> Loot(int itemId, const std::string& count, int placement = 0) {
  auto row = std::make_shared<MetricsTypes::Inventory>();
  row->item_id = itemId;
  row->count = count;
  row->placement = placement;
  return row;
}
inline std::shared_ptr<MetricsTypes::Inventory> Money(int amount) { return Loot(0, "1", amount); }

class RouterWorld {
 public:
  player_test::CellsWorld w;
  engine::GameObject* windows = nullptr;
  WindowProcessor* router = nullptr;
  std::vector<std::shared_ptr<SearchCorpseEvent>> searches;  // every search event sent, in order

  // Boots the stores, the player and the item factory (CellsWorld::BootFactory), then "Windows".
  void Boot() {
    RegisterUiTypes(w.world.engine.types());
    w.BootFactory();
    engine::GameObject& bus = G::O->EventsServer->gameObject();
    bus.SetActive(false);  // the hosts wake with their invoker set
    bus.AddComponent<SearchCorpseEventHost>()->invoker = "events/SearchCorpseEvent";
    bus.AddComponent<ZoneEventHost>()->invoker = "events/ZoneEvent";
    bus.AddComponent<PopupEventHost>()->invoker = "events/PopupEvent";
    bus.AddComponent<GameOverEventHost>()->invoker = "events/GameOverEvent";
    bus.AddComponent<BridgeEventHost>()->invoker = "events/BridgeEvent";
    bus.SetActive(true);
    G::O->EventsServer->AddListener<SearchCorpseEvent>(engine::Handle<engine::Object>(G::O), this,
                                                       [this](const auto& e) { searches.push_back(e); });
    windows = w.world.engine.CreateObject("Windows");
    router = windows->AddComponent<WindowProcessor>();
    router->pickupSmallWindow = Window("PickupSmall");
    router->pickupSmallWindow.Get()->AddComponent<PickupSmall>();
    router->pickupFullWindow = InventoryWindow("PickupFull", "inventory");
    router->shopWindow = InventoryWindow("ShopWindow", "shop");
    router->productionWindow = InventoryWindow("Production", "production");
    router->charTasksWindow = InventoryWindow("TaskCharWin", "inventory");
    router->inventoryWindow = InventoryWindow("InventoryWindow", "inventory");
    w.Start();  // the router subscribes when it starts
    w.sent.Clear();
  }

  engine::GameObject* Window(const char* name) {
    auto* go = w.world.engine.CreateObject(name, windows);
    go->SetActive(false);
    return go;
  }

  // A hidden window with its controller (no layout: its steps that need one skip).
  engine::GameObject* InventoryWindow(const char* name, const char* windowType) {
    engine::GameObject* go = Window(name);
    go->AddComponent<ShowInventory>()->windowType = windowType;
    return go;
  }
  ShowInventory* Controller(const engine::Handle<engine::GameObject>& window) {
    return window.Get()->GetComponent<ShowInventory>();
  }

  std::shared_ptr<SearchCorpseEvent> Search(SearchCorpseEvent::Status status, Rows rows,
                                            engine::GameObject* searched = nullptr) {
    auto ev = std::make_shared<SearchCorpseEvent>();
    ev->status = status;
    ev->lootItems = std::make_shared<Rows>(std::move(rows));
    ev->gameObject = searched;
    G::O->EventsServer->Invoke(ev);
    return ev;
  }
  void Zone(int zoneId, int zoneType = 1, ZoneEvent::Status status = ZoneEvent::Status::Reached) {
    auto ev = std::make_shared<ZoneEvent>();
    ev->status = status;
    ev->zonePointType = zoneType;
    ev->zonePointID = zoneId;
    G::O->EventsServer->Invoke(ev);
  }

  // Fills the backpack with rows of fillerItem, one per cell, until `free` cells stay empty.
  void LeaveFree(int free, int fillerItem) {
    const int now = G::O->PlayerData->getPlayerEquipment().backpackSlotsFree;
    for (int i = 0; i < now - free; ++i) w.AddRow(fillerItem, "1");
  }
};

}  // namespace ui_test

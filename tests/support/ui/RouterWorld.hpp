#pragma once
// The window router's test world: the player's world (PlayerWorld) with the search and zone
// event hosts on its bus, and a "Windows" root holding a WindowProcessor and hidden window
// objects for the loot and building windows. Searches and zone events sent on the bus are
// recorded, the EndSearch lists among them.
#include <memory>
#include <string>
#include <vector>

#include "foundation/events/EventHosts.hpp"
#include "tests/support/player/PlayerWorld.hpp"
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
  player_test::PlayerWorld w;
  engine::GameObject* windows = nullptr;
  WindowProcessor* router = nullptr;
  std::vector<std::shared_ptr<SearchCorpseEvent>> searches;  // every search event sent, in order

  // Boots the stores and the player (see PlayerWorld::BootAndStart), then makes "Windows".
  void Boot() {
    RegisterUiTypes(w.world.engine.types());
    w.BootAndStart();
    engine::GameObject& bus = G::O->EventsServer->gameObject();
    bus.SetActive(false);  // the hosts wake with their invoker set
    bus.AddComponent<SearchCorpseEventHost>()->invoker = "events/SearchCorpseEvent";
    bus.AddComponent<ZoneEventHost>()->invoker = "events/ZoneEvent";
    bus.SetActive(true);
    G::O->EventsServer->AddListener<SearchCorpseEvent>(engine::Handle<engine::Object>(G::O), this,
                                                       [this](const auto& e) { searches.push_back(e); });
    windows = w.world.engine.CreateObject("Windows");
    router = windows->AddComponent<WindowProcessor>();
    router->pickupSmallWindow = Window("PickupSmall");
    router->pickupFullWindow = Window("PickupFull");
    router->shopWindow = Window("ShopWindow");
    router->productionWindow = Window("Production");
    router->charTasksWindow = Window("TaskCharWin");
    router->inventoryWindow = Window("InventoryWindow");
    w.Start();  // the router subscribes when it starts
    w.sent.Clear();
  }

  engine::GameObject* Window(const char* name) {
    auto* go = w.world.engine.CreateObject(name, windows);
    go->SetActive(false);
    return go;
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

  // Fills the backpack so that `free` cells stay empty (item 1 rows, one per cell).
  void LeaveFree(int free, int fillerItem) {
    const int total = G::O->PlayerData->getPlayerEquipment().backpackSlotsTotal;
    for (int i = 0; i < total - free; ++i) w.AddRow(fillerItem, "1");
  }
};

}  // namespace ui_test

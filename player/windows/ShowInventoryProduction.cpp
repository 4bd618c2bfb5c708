// The production hooks of the inventory window that the other windows rely on: which building
// the production window shows, and the hand-over to the shop (building type 6).
#include "engine/core/Log.hpp"
#include "player/cells/ShownObjects.hpp"
#include "player/windows/ShowInventory.hpp"
#include "player/windows/WindowLookup.hpp"

namespace {
constexpr int kShopType = 6;
}  // namespace

void ShowInventory::showProductCreate(int itemId, bool isAvailableToGet) {
  (void)itemId;
  (void)isAvailableToGet;
}

void ShowInventory::redrawFactoryItems(int factoryId, int bdId) {
  if (bdId > 0) locationId = bdId;
  if (factoryId != kShopType) {
    productionId = factoryId;
    redrawInventoryItems(0);
    return;
  }
  // The shop is its own window: hide production, show the shop on this building.
  engine::GameObject& root = ShownObjects::Root(gameObject());
  engine::GameObject* shop = WindowLookup::FindUnder(root, "ShopWindow", true);
  engine::GameObject* production = WindowLookup::FindUnder(root, "Production", true);
  ShowInventory* shopWindow = shop ? shop->GetComponent<ShowInventory>() : nullptr;
  if (!shopWindow) {
    engine::Log::Warning("ShowInventory.redrawFactoryItems: no \"ShopWindow\" with a ShowInventory under \"" +
                         root.name() + "\"");
    return;
  }
  if (production) production->SetActive(false);
  shop->SetActive(true);
  shopWindow->redrawShopTypes(kShopType, bdId);
  shopWindow->redrawInventoryItems(0);
  shopWindow->FitBackground();
  shopWindow->doLocalize();
}

void ShowInventory::PopupStatusListner(std::shared_ptr<PopupEvent> ev) { (void)ev; }

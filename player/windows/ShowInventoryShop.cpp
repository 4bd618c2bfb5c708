// Shop mode of the inventory window: the list of items for sale, the price button, buy and sell.
#include "player/windows/ShowInventory.hpp"

void ShowInventory::redrawShopTypes(int factoryId, int bdId) {
  (void)factoryId;
  (void)bdId;
}
void ShowInventory::redrawShopItems(int filterType) { (void)filterType; }
engine::GameObject* ShowInventory::genShopButton(const shopListItem& element) {
  (void)element;
  return nullptr;
}
void ShowInventory::selectShopItem(int itemId) { (void)itemId; }
void ShowInventory::setSelectedItemShop() {}
void ShowInventory::selectSellItem(int itemId, int itemMetricsId) {
  (void)itemId;
  (void)itemMetricsId;
}
void ShowInventory::switchOffButtons() {}
void ShowInventory::returnMoneyColor() {}
void ShowInventory::sellBuyItem() {}
void ShowInventory::buyItem() {}
void ShowInventory::sellItem() {}
bool ShowInventory::SortByLevel(const shopListItem& a, const shopListItem& b) { return a.level < b.level; }

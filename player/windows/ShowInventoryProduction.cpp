// The production hooks of the inventory window that the other windows rely on.
#include "player/windows/ShowInventory.hpp"

void ShowInventory::showProductCreate(int itemId, bool isAvailableToGet) {
  (void)itemId;
  (void)isAvailableToGet;
}
void ShowInventory::redrawFactoryItems(int factoryId, int bdId) {
  (void)factoryId;
  (void)bdId;
}
void ShowInventory::PopupStatusListner(std::shared_ptr<PopupEvent> ev) { (void)ev; }

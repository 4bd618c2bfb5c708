// Loot mode of the inventory window ("PickupFull"): three loot cells above the backpack grid.
#include "player/windows/ShowInventory.hpp"

void ShowInventory::pickupItems(std::shared_ptr<SearchCorpseEvent> evData) { (void)evData; }
void ShowInventory::pickAll() {}
void ShowInventory::closePickup() {}

#include "player/windows/ShowInventory.hpp"

void ShowInventory::Start() {}
void ShowInventory::OnEnable() {}
void ShowInventory::OnDisable() {}
void ShowInventory::OnDestroy() {}
void ShowInventory::OnUpdateStatusEvent(std::shared_ptr<UpdateStatusEvent> ev) { (void)ev; }
void ShowInventory::redrawInventoryItems(int filterType) { CurrentFilterType = filterType; }
void ShowInventory::updateInventoryHeader() {}
void ShowInventory::updateStuffStats(int value1, int value2, int value3, int value4, bool isInitial, int fitItemId) {
  (void)isInitial;
  (void)fitItemId;
  stuffStats = {value1, value2, value3, value4};
}
void ShowInventory::itemSelected(int item_id) { (void)item_id; }
void ShowInventory::itemUnselected() {}
void ShowInventory::highlightSlot(int slotType) { (void)slotType; }
void ShowInventory::eatSelectedItem() {}
void ShowInventory::splitSelectedItem() {}
void ShowInventory::deleteSelectedItem() {}
void ShowInventory::doLocalize() {}
void ShowInventory::showCharTask(const std::string& charName) { (void)charName; }
void ShowInventory::setFinancialState(int valueM, int valueG) {
  (void)valueM;
  (void)valueG;
}
void ShowInventory::PlacePreviewCamera() {}
void ShowInventory::DestroyPreviewCamera() {}
void ShowInventory::RefreshStats() {}
engine::GameObject* ShowInventory::Shown(const std::string& path) const {
  (void)path;
  return nullptr;
}

#pragma once
// An older form of the inventory window: 40 backpack cells, filter tabs under
// "InventoryWindow/Filter switches", stats with arrows, slot highlights, and a money readout.
// An empty inventory is filled with 30 random items (ids 1 to 79 that the static data holds)
// when it is first shown. Despite its name it has nothing to do with loot.
#include "player/windows/OlderInventoryPanel.hpp"

class PickupFull : public OlderInventoryPanel {
 public:
  void updateInventoryHeader() override;  // every row counts, of 40
  void updateStuffStats(int value1, int value2, int value3, int value4, bool isInitial, int fitItemId);
  void highlightSlot(int slotType);
  void deleteSelectedItem() override;  // permanent items too
  void setFinancialState(int valueM, int valueG);
  void fitItem(int itemID);  // does nothing

 protected:
  void Start() override;
  void OnEnable() override;
  void FillEmptyInventory() override;
  std::string TabsPath() const override { return "InventoryWindow/Filter switches"; }
  int CellCount(const gearData&) const override { return 40; }
  void AfterAction() override { highlightSlot(0); }

 private:
  void RefreshStats();
};

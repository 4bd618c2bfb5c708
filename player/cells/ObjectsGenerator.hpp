#pragma once
// The one maker of item icons, empty cells and inventory rows, and the one way every subsystem
// gives the player an item (AddInventoryItem: stacks onto the last row of the item, wherever it
// is, or opens a backpack row). It also rebuilds the minimap pin data of the active scene's
// waypoints: the places of open targets and the buildings the story has reached. No operation
// checks backpack room; callers that need a free cell test it first.
#include <memory>
#include <string>

#include "foundation/base/MegaBehavior.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/TargetEvent.hpp"

class ObjectsGenerator : public MegaBehavior {
 public:
  // Template resource paths, set in the scene.
  std::string itemPrefab;             // icon for grids, slots, shop and recipe lists
  std::string itemPickupPrefab;       // icon of the small loot popup
  std::string itemMoneyPickupPrefab;  // icon of a money row (item 0), in every list
  std::string slotPrefab;             // one empty cell

  // An icon for the stored row itemId, or (itemId 0) for itemParams or a blank row; no parent.
  engine::GameObject* GenerateItemObject(int itemId, std::shared_ptr<MetricsTypes::Inventory> itemParams,
                                         bool isPickup, bool isRecipe);
  engine::GameObject* GenerateSlotObject(int slotType);
  // A new backpack row (itemType 0: a random item 1 to 79), never merged, no events.
  int GenerateInventoryItem(int itemType, float countValue);
  // Adds item_count to the last row of the item (any placement) or, with ignoreExist or none
  // found, inserts a backpack row; then HeroEvent GetItem and "ConsumeItem". Returns the row id.
  // A count text that is no number fails with std::invalid_argument.
  int AddInventoryItem(int item_id, const std::string& item_count, bool ignoreExist);
  // Both refuse, before anything is written, a count of 0 or less (or not finite), an item id
  // without its DictTypes.Equipment row, and a merge past the float range: logged, 0 returned.

  void updateTargetPins();
  void OnTargetChanged(std::shared_ptr<TargetEvent> ev);

 protected:
  void Start() override;
};

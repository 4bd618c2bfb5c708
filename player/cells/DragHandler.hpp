#pragma once
// An item icon: the row it shows, the item's static row, its colour classes, and the child
// objects of its template (picture, glow, count badge and label, durability bar, name label).
// Built by ObjectsGenerator; tap and drag handling grows here with the windows.
#include <memory>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/Metrics.hpp"

class DragHandler : public engine::Behaviour {
 public:
  std::shared_ptr<MetricsTypes::Inventory> rowData;  // the store's shared row, or id 0 for loot and shop
  std::shared_ptr<DictTypes::Equipment> dictData;   // the "Money" record for money
  int itemID = 0;                                    // row id given at creation
  int placeType = 0;
  int coloreType = 0;       // after the colour-3 choice: 31 food, 32 medicine
  int coloreTypeDigit = 0;  // as in the static table, for the filters
  float countValue = 0;
  float countLimiter = 1;  // counts up to this hide the badge
  int durabiltyValue = 0;
  bool isPickupItem = false;
  bool isMoneyItem = false;
  engine::Handle<engine::GameObject> scrollContent;
  // Set in the template; countBlock, countCurrent, itemName and durabiltyCurrent may be absent.
  engine::Handle<engine::GameObject> itemImage, itemGlow, itemName;
  engine::Handle<engine::GameObject> countBlock, countCurrent, durabiltyCurrent;

  // Shows the count and durability and puts the count text on the row; with writeData a
  // positive count is stored, anything else deletes the stored row and destroys the icon.
  void setCount(float value, bool writeData, bool forceShow);
  void setDurability(int percent);
};

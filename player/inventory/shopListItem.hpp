#pragma once
// One line of the shop list: an item on sale with what its shop row says about the offer.
#include <memory>

#include "foundation/data/records/DictItems.hpp"

struct shopListItem {
  std::shared_ptr<DictTypes::Equipment> dictData;  // the item's static row
  int level = 0;     // player level the offer needs (the shop row's player_level)
  int itemType = 0;  // the item's colour class (its colore_type)
  int location = 0;  // the shop location of the offer
};

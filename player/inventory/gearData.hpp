#pragma once
// The equipment view: what is worn and wielded, and the backpack's cells. Made fresh by every
// PlayerData::getPlayerEquipment; empty slots are null.
#include <array>
#include <memory>

#include "player/inventory/Placement.hpp"
#include "player/inventory/itemRowData.hpp"

struct gearData {
  using Item = std::shared_ptr<itemRowData>;

  std::array<Item, Placement::Count> slots{};  // by placement; index 0 is always empty
  Item weapon;  // the active weapon slot's row
  Item helmet, armor, mask, boots, backpack, bike, misc1, misc2;
  Item extra_weapon1, extra_weapon2, extra_weapon3;  // slots 10, 11 and 12
  int backpackSlotsTotal = 8;
  int backpackSlotsUsed = 0;
  int backpackSlotsFree = 0;  // negative when the backpack is over-filled
};

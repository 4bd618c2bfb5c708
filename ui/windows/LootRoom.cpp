/*
 * Finds the room for a loot list in one pass; held is asked only about positive item ids.
 */
#include "ui/windows/LootRoom.hpp"

namespace LootRoom {

int Count(int backpackSlotsFree, const Rows& loot, const std::function<float(int)>& held) {
  int room = backpackSlotsFree;
  for (const auto& row : loot) {
    if (!row) continue;
    if (row->item_id == 0 || (row->item_id >= 1 && held(row->item_id) > 0)) ++room;
  }
  return room;
}

}  // namespace LootRoom

#pragma once
// An empty cell that item icons sit in; its type says which icons it takes (0 for the backpack
// grid and the loot cells, a place type for an equipment slot).
#include "engine/core/Behaviour.hpp"

class Slot : public engine::Behaviour {
 public:
  int slotType = 0;
};

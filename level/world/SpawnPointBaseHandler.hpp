#pragma once
// Marks where the players of a base start (objects tagged "PlayerSpawnPoint"); the level
// start reads `baseID` when it places the player.
#include "engine/core/Component.hpp"

class SpawnPointBaseHandler : public engine::Component {
 public:
  int baseID = 0;  // a StartZones BaseId
};

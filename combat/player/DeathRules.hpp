#pragma once
// The plain rules of the survivor's death and restart, kept apart from the component so tests
// drive them without a world: which items a death takes, and which scene a restart loads.
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/records/DictWorld.hpp"

namespace DeathRules {

// A death takes the backpack kinds: items that are not worn (place_type 0) and those of
// place_type 7, unless they cannot be thrown away or sold (strength_type 5). Wearables and
// weapons (every other place type) stay with the survivor, wherever a row is placed.
bool TakenAtDeath(int placeType, int strengthType);

// The scene a restart loads for the base `currentBase`: the Scene_name of the first StartZones
// row (table order) of that base with a scene name. A base without one falls back to base 1's
// scene (`fellBack` set), so the survivor never stays dead in the scene of the death; without a
// scene for base 1 either, `scene` is empty and nothing is to be loaded.
struct RestartScene {
  std::string scene;
  bool fellBack = false;
};
RestartScene SceneFor(const std::vector<std::shared_ptr<DictTypes::StartZones>>& zones, int currentBase);

}  // namespace DeathRules

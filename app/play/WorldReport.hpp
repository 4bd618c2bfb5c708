#pragma once
// What `print world` writes: the state of the world's lootable objects in the active scene, so
// a play shows chests opening, counting down and refilling, trees falling, resource chests and
// the survivor's restored body, and the game-over window:
//   world:
//     chests (name [tag] status lid timer loot):
//       WoodChest [Chest] Closed, lid Wood x-1, timer "29", loot 45*1
//     trees (name [tag] state body collider):
//       Tree [Enemy] felled, body kinematic, collider off
//     resource chests (name [tag] timer loot):
//       SupplyCrate [Chest] timer "29" "29", loot 80*1
//     bodies (name [tag] position loot):
//       PlayerDeadBody [DeadEnemyWithLoot] at (1.5, 0, -3), loot none
//     game over window: shown
// Each list is sorted by name, then world order, "none" when empty. "lid" is the animator's
// current state on its first layer with the SpeedMultiplier it plays at; "timer" is "hidden"
// while the display is off, else its label's text ("no label" without one). Loot lists are
// ID*COUNT for items and $AMOUNT for money. Only active objects count.
#include <ostream>

namespace engine {
class Engine;
}

namespace play {

void PrintWorld(engine::Engine& engine, std::ostream& report);

}  // namespace play

#pragma once
// How each kind of target advances: one check per kind, on the player's progress row of the
// target and its static row. A check that applies changes the row (progress and, when done,
// `completed` 1) and says so; the caller stores the row and, when completed, announces it.
// A check that does not apply leaves the row untouched. Open rows only are handed in.
#include <string>

#include "foundation/data/records/DictStory.hpp"
#include "foundation/data/records/Metrics.hpp"

enum class TargetStep { Unchanged, Advanced, Completed };

namespace TargetChecks {

// Kill target listing `enemyType`: one more kill of it; done at `enemy_number`.
TargetStep AtKill(MetricsTypes::Targets& row, const DictTypes::Targets& target, int enemyType);
// Find or bring-to-building target of `itemID`: one more piece; done at `item_number`.
TargetStep AtFind(MetricsTypes::Targets& row, const DictTypes::Targets& target, int itemID);
// Earn-money target: a positive amount is added; done at `item_number`.
TargetStep AtEarn(MetricsTypes::Targets& row, const DictTypes::Targets& target, int amount);
// Gain-experience target: done at the first new level not below the stored one.
TargetStep AtExperience(MetricsTypes::Targets& row, const DictTypes::Targets& target, int level);
// Cut-trees target: the wood is added; done at `item_number`.
TargetStep AtWood(MetricsTypes::Targets& row, const DictTypes::Targets& target, int amount);
// Restore-building target of `buildingID`: the percent is added; done at 100.
TargetStep AtBuilding(MetricsTypes::Targets& row, const DictTypes::Targets& target, int buildingID, int progress);
// Bring-to-zone target while the player holds `held` pieces of its item: done with one piece.
// The caller takes that piece.
TargetStep AtZone(MetricsTypes::Targets& row, const DictTypes::Targets& target, float held);

// Whether entering waypoint `waypointID` of scene `scene` reaches this place target.
bool ReachesWaypoint(const DictTypes::Targets& target, int waypointID, const std::string& scene);

}  // namespace TargetChecks

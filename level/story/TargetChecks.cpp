/*
 * Advances one target's progress row in memory for one game event. The checks compare the static
 * target's kind first, and the enemy, item or building where one matters, and return Unchanged
 * before touching the row. A match then writes the new progress and returns Advanced, or goes
 * through Done, which sets `completed`. The previous value of `completed` is not looked at, so a
 * finished row passed in again could count on.
 */
#include "level/story/TargetChecks.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "level/story/IdList.hpp"
#include "level/story/KillTally.hpp"
#include "level/story/TargetType.hpp"

namespace TargetChecks {
namespace {

// Sums in 64 bits and clamps to the int range, so INT_MAX plus 1 stays INT_MAX. A plain int sum
// would overflow, which is undefined.
int Add(int a, int b) {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, INT_MIN, INT_MAX));
}

TargetStep Done(MetricsTypes::Targets& row) {
  row.completed = 1;
  return TargetStep::Completed;
}

// item_number grows by `amount`; done once it reaches `goal`.
TargetStep AddUpTo(MetricsTypes::Targets& row, int amount, int goal) {
  row.item_number = Add(row.item_number, amount);
  return row.item_number < goal ? TargetStep::Advanced : Done(row);
}

}  // namespace

TargetStep AtKill(MetricsTypes::Targets& row, const DictTypes::Targets& target, int enemyType) {
  // Enemy type 0 is turned away before the list is parsed, even if the list holds a 0.
  if (enemyType == 0 || target.target_type != TargetType::KillEnemies) return TargetStep::Unchanged;
  const std::vector<int> listed = IdList::Parse(target.enemy_type);
  if (std::find(listed.begin(), listed.end(), enemyType) == listed.end()) return TargetStep::Unchanged;
  KillTally tally(row.enemies_id, row.enemies_number);
  tally.Count(enemyType);
  // Both texts and the total are taken from the same tally, so the three fields describe the same
  // count.
  row.enemies_id = tally.IdsJSON();
  row.enemies_number = tally.NumbersJSON();
  row.enemies_total = tally.Total();
  return row.enemies_total < target.enemy_number ? TargetStep::Advanced : Done(row);
}

TargetStep AtFind(MetricsTypes::Targets& row, const DictTypes::Targets& target, int itemID) {
  if (target.target_type != TargetType::FindItem && target.target_type != TargetType::BringItemToBuilding)
    return TargetStep::Unchanged;
  if (row.item_id != itemID) return TargetStep::Unchanged;
  return AddUpTo(row, 1, target.item_number);
}

TargetStep AtEarn(MetricsTypes::Targets& row, const DictTypes::Targets& target, int amount) {
  if (amount <= 0 || target.target_type != TargetType::EarnMoney) return TargetStep::Unchanged;
  return AddUpTo(row, amount, target.item_number);
}

TargetStep AtExperience(MetricsTypes::Targets& row, const DictTypes::Targets& target, int level) {
  // With 5 stored, level 4 changes nothing, while level 5 or 7 is stored and completes the target.
  if (target.target_type != TargetType::GainExperience || row.item_number > level) return TargetStep::Unchanged;
  row.item_number = level;
  return Done(row);
}

TargetStep AtWood(MetricsTypes::Targets& row, const DictTypes::Targets& target, int amount) {
  if (target.target_type != TargetType::CutTrees) return TargetStep::Unchanged;
  return AddUpTo(row, amount, target.item_number);
}

TargetStep AtBuilding(MetricsTypes::Targets& row, const DictTypes::Targets& target, int buildingID, int progress) {
  if (target.target_type != TargetType::RestoreBuilding || target.item_id != buildingID) return TargetStep::Unchanged;
  // The sum is not cut at 100: 60 stored plus 30 gives 90 and Advanced, and another 30 gives 120
  // and Completed.
  return AddUpTo(row, progress, 100);
}

TargetStep AtZone(MetricsTypes::Targets& row, const DictTypes::Targets& target, float held) {
  // Written as a negated comparison so that a NaN is turned away too.
  if (target.target_type != TargetType::BringItemToZone || !(held > 0)) return TargetStep::Unchanged;
  row.item_number = 1;
  return Done(row);
}

bool ReachesWaypoint(const DictTypes::Targets& target, int waypointID, const std::string& scene) {
  return TargetType::IsPlace(target.target_type) && target.finish_zone == waypointID && target.location_name &&
         *target.location_name == scene;
}

}  // namespace TargetChecks

/*
 * Decides a death's losses from two item codes and a restart's scene from at most two passes over
 * the zone table, the current base's and then base 1's.
 */
#include "combat/player/DeathRules.hpp"

namespace DeathRules {

namespace {
constexpr int kNotWorn = 0;
constexpr int kOtherKind = 7;
constexpr int kPermanent = 5;
constexpr int kFirstBase = 1;

std::string FirstSceneOf(const std::vector<std::shared_ptr<DictTypes::StartZones>>& zones, int base) {
  for (const auto& zone : zones)
    if (zone && zone->BaseId == base && !zone->Scene_name.value_or("").empty()) return *zone->Scene_name;
  return {};
}
}  // namespace

bool TakenAtDeath(int placeType, int strengthType) {
  return (placeType == kNotWorn || placeType == kOtherKind) && strengthType != kPermanent;
}

RestartScene SceneFor(const std::vector<std::shared_ptr<DictTypes::StartZones>>& zones, int currentBase) {
  RestartScene out;
  out.scene = FirstSceneOf(zones, currentBase);
  // Base 1 is not searched twice, and fellBack stays false when its search finds nothing.
  if (out.scene.empty() && currentBase != kFirstBase) {
    out.scene = FirstSceneOf(zones, kFirstBase);
    out.fellBack = !out.scene.empty();
  }
  return out;
}

}  // namespace DeathRules

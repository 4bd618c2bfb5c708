/*
 * Decides when a gated zone's blocker and its event go, from the zone's row and a completion test
 * supplied by the caller.
 */
#include "level/waypoints/ZoneGate.hpp"

#include <string_view>

#include "foundation/utils/JSONListInt.hpp"

namespace ZoneGate {
namespace {

Utils::JSONList::Int Chain(const DictTypes::OnLevelZone& zone) {
  return Utils::JSONList::Int(zone.target_id ? std::optional<std::string_view>(*zone.target_id) : std::nullopt);
}

}  // namespace

bool IsGated(int zonePointType) { return zonePointType == 3 || zonePointType == 31 || zonePointType == 32; }

// A held item is enough by itself, and the target list is then not parsed.
bool Opens(const DictTypes::OnLevelZone& zone, bool holdsItem, const std::function<bool(int)>& completed) {
  if (holdsItem) return true;
  for (int id : Chain(zone))
    if (completed(id)) return true;
  return false;
}

bool EventOver(const DictTypes::OnLevelZone& zone, const std::function<bool(int)>& completed) {
  const auto chain = Chain(zone);
  // The empty test must come first, since an empty list has no front.
  return !chain.empty() && completed(chain.front());
}

}  // namespace ZoneGate

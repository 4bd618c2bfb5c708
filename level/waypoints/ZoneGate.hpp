#pragma once
// The gated zones (zone point kinds 3, 31 and 32): a blocking object that goes once the zone's
// item is held or one of its targets is done, and a zone event that stops once its first target
// is done.
#include <functional>

#include "foundation/data/records/DictWorld.hpp"

namespace ZoneGate {

bool IsGated(int zonePointType);
// Whether the blocker goes: the zone's item is held, or a target of its list is completed.
bool Opens(const DictTypes::OnLevelZone& zone, bool holdsItem, const std::function<bool(int targetId)>& completed);
// Whether its zone event is over: the first target of its list is completed. A zone without a
// list never is.
bool EventOver(const DictTypes::OnLevelZone& zone, const std::function<bool(int targetId)>& completed);

}  // namespace ZoneGate

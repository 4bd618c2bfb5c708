#pragma once
// What a story zone's row says about entering it and about its chain of targets
// (DictTypes::OnLevelZone: `popups_id`, `is_repeat`, `target_id`).
#include <optional>

#include "foundation/data/records/DictWorld.hpp"

namespace ZoneChain {

// Whether entering asks for the zone's popup: every time for a repeating zone, else only while
// it has never been shown.
bool RequestsPopup(const DictTypes::OnLevelZone& zone, bool shownBefore);
// The first target of the zone's chain; none for "0", an empty list or no list.
std::optional<int> First(const DictTypes::OnLevelZone& zone);
// Whether the chain lists `targetId`.
bool Lists(const DictTypes::OnLevelZone& zone, int targetId);
// The target after `targetId` in the chain; none when it is the last or not listed.
std::optional<int> Next(const DictTypes::OnLevelZone& zone, int targetId);

}  // namespace ZoneChain

#pragma once
// The daily-reward calendar's stored slots (MetricsTypes.DailyRewards) over the static reward
// table (DictTypes.DailyRewards): one implementation for start-up's first fill and the daily
// reward window. Rows are written three at a time (one play day, slots 1 to 3) and removed
// only all together, each set in one transaction. Dates are 64-bit UTC seconds; "today" and
// "tomorrow" are the device's local dates (engine::Clock's LocalOffset at each instant).
// Without the stores every operation does nothing and every query is empty.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/data/records/DictBase.hpp"
#include "foundation/data/records/Metrics.hpp"

namespace DailyRewardSlots {

using Slot = MetricsTypes::DailyRewards;
using Reward = DictTypes::DailyRewards;

// Days since 1970-01-01 of the instant's local date (floor, also before 1970).
std::int64_t LocalDay(std::int64_t unixSeconds);

// Deletes every stored slot.
void ClearAll();
// Stores the next play day's three slots, dated now: the first three rewards above the highest
// stored id, or, when fewer are left, the first three of the table after clearing every slot
// (one transaction). Returns their reward ids. A reward table of fewer than three rows cannot
// fill a day: logged once per call, nothing written, empty result.
std::vector<int> Fill3NextRows();
// ClearAll, then Fill3NextRows on the empty table, in one transaction; fewer than three
// rewards: logged, nothing written (the old slots stay).
void ClearMetricsAndFill3NextRows();

// The static rewards in id order, and by id.
std::vector<std::shared_ptr<Reward>> AllRewards();
std::map<int, std::shared_ptr<Reward>> AllRewardsDic();
// Slots whose local date is today's (tomorrow's), by slot number.
std::vector<std::shared_ptr<Slot>> TodayRewards();
std::vector<std::shared_ptr<Slot>> TomorrowRewards();
// How many slots have a local date before today's.
std::size_t RowsBeforeToday();
// The last stored slot in table order (the highest id); null with none.
std::shared_ptr<Slot> LastReward();

}  // namespace DailyRewardSlots

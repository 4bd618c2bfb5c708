/*
 * Fills and queries the daily-reward slots in the progress store, taking their rewards from the
 * static table. To fill a day, the rewards are sorted by id, three are chosen, and Store writes
 * them as slots 1 to 3. A slot's id is its reward's id, so the highest stored id also marks how
 * far the cycle has come. Queries turn slot dates into local day numbers and compare them with
 * today's.
 */
#include "foundation/scenes/DailyRewardSlots.hpp"

#include <algorithm>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/utils/UNIXTime.hpp"

namespace DailyRewardSlots {

namespace {

constexpr std::int64_t kDay = 86400;

// C++ division cuts toward zero, so 1 is taken off when a remainder is left and the signs differ:
// -1 / 86400 gives 0, then day -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Today's local day and the slots whose local day is `today + delta`, by number.
std::vector<std::shared_ptr<Slot>> SlotsOfDay(std::int64_t delta) {
  DataManager* progress = Services::Metrics();
  if (!progress) return {};
  // Adding to the day number, not to the seconds, stays right when a local day lasts 23 or 25
  // hours.
  const std::int64_t day = LocalDay(Utils::UNIXTime::Now()) + delta;
  auto rows = progress->FindAll<Slot>([day](const Slot& s) { return LocalDay(s.date) == day; });
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->number < b->number; });
  return rows;
}

// Opens no transaction itself; the callers hold one, so a clear and the refill after it are
// committed together.
void DeleteAll(DataManager& metrics) {
  for (const auto& slot : metrics.GetTableData<Slot>()) metrics.DeleteRowData<Slot>(slot->id);
}

// Writes three slots for the given rewards, dated now.
std::vector<int> Store(DataManager& metrics, const std::vector<std::shared_ptr<Reward>>& three) {
  // Read once, so the three slots share one instant and cannot fall on different days.
  const std::int64_t now = Utils::UNIXTime::Now();
  std::vector<int> ids;
  for (int k = 0; k < 3; ++k) {
    auto row = std::make_shared<Slot>();
    row->id = three[static_cast<std::size_t>(k)]->id;
    row->date = now;
    row->number = k + 1;
    row->status = 0;
    metrics.AddRowData(row);
    ids.push_back(row->id);
  }
  return ids;
}

// Must pass before a fill: the callers take rewards.begin() + 3, which would run past the end of a
// shorter table.
bool EnoughRewards(const std::vector<std::shared_ptr<Reward>>& rewards) {
  if (rewards.size() >= 3) return true;
  engine::Log::Error("Daily rewards: the reward table holds " + std::to_string(rewards.size()) +
                     " rows, a day needs three; the calendar is left as it is");
  return false;
}

}  // namespace

std::int64_t LocalDay(std::int64_t unixSeconds) {
  // Far-out instants (a corrupt row) stay far out instead of wrapping.
  const std::int64_t offset = engine::Clock::Current().LocalOffset(unixSeconds);
  // The limits are tested before adding, because signed overflow is undefined: with offset 3600,
  // an instant above INT64_MAX - 3600 gives INT64_MAX.
  const std::int64_t local = offset > 0 && unixSeconds > INT64_MAX - offset   ? INT64_MAX
                             : offset < 0 && unixSeconds < INT64_MIN - offset ? INT64_MIN
                                                                              : unixSeconds + offset;
  return FloorDiv(local, kDay);
}

void ClearAll() {
  if (DataManager* progress = Services::Metrics()) {
    DataManager::Transaction tx(*progress);
    DeleteAll(*progress);
    tx.Commit();
  }
}

std::vector<int> Fill3NextRows() {
  DataManager* progress = Services::Metrics();
  if (!progress || !Services::Dictionary()) return {};
  const auto rewards = AllRewards();
  if (!EnoughRewards(rewards)) return {};
  DataManager& metrics = *progress;
  int highest = 0;
  for (const auto& slot : metrics.GetTableData<Slot>()) highest = std::max(highest, slot->id);
  std::vector<std::shared_ptr<Reward>> next;
  // With reward ids 1 to 7 and highest 3, this picks 4, 5 and 6. With highest 6 only 7 is left, so
  // the cycle restarts with 1, 2 and 3.
  for (const auto& r : rewards)
    if (r->id > highest && next.size() < 3) next.push_back(r);
  DataManager::Transaction tx(metrics);
  if (next.size() < 3) {  // the table is used up: the cycle starts again from its top
    // Without the clear the old highest id would stay, and the next call would again find too few
    // rewards.
    DeleteAll(metrics);
    next.assign(rewards.begin(), rewards.begin() + 3);
  }
  auto ids = Store(metrics, next);
  tx.Commit();
  return ids;
}

void ClearMetricsAndFill3NextRows() {
  DataManager* progress = Services::Metrics();
  if (!progress || !Services::Dictionary()) return;
  const auto rewards = AllRewards();
  if (!EnoughRewards(rewards)) return;
  DataManager::Transaction tx(*progress);
  DeleteAll(*progress);
  Store(*progress, {rewards.begin(), rewards.begin() + 3});
  tx.Commit();
}

std::vector<std::shared_ptr<Reward>> AllRewards() {
  DataManager* dictionary = Services::Dictionary();
  if (!dictionary) return {};
  auto rewards = dictionary->GetTableData<Reward>();
  // The fill functions take rewards from the front, so ascending ids decide which three make up a
  // day.
  std::sort(rewards.begin(), rewards.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  return rewards;
}

std::map<int, std::shared_ptr<Reward>> AllRewardsDic() {
  std::map<int, std::shared_ptr<Reward>> byId;
  // If two rewards share an id, emplace keeps the first.
  for (auto& r : AllRewards()) byId.emplace(r->id, r);
  return byId;
}

std::vector<std::shared_ptr<Slot>> TodayRewards() { return SlotsOfDay(0); }
std::vector<std::shared_ptr<Slot>> TomorrowRewards() { return SlotsOfDay(1); }

std::size_t RowsBeforeToday() {
  DataManager* progress = Services::Metrics();
  if (!progress) return 0;
  const std::int64_t today = LocalDay(Utils::UNIXTime::Now());
  return progress->FindAll<Slot>([today](const Slot& s) { return LocalDay(s.date) < today; }).size();
}

std::shared_ptr<Slot> LastReward() {
  DataManager* progress = Services::Metrics();
  if (!progress) return nullptr;
  // Table order is id order in the file (the cache keeps the order rows were added in).
  std::shared_ptr<Slot> last;
  for (auto& row : progress->GetTableData<Slot>())
    if (!last || row->id > last->id) last = row;
  return last;
}

}  // namespace DailyRewardSlots

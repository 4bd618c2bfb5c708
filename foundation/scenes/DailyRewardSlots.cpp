#include "foundation/scenes/DailyRewardSlots.hpp"

#include <algorithm>

#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictBase.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/utils/UNIXTime.hpp"

namespace DailyRewardSlots {

void ClearMetricsAndFill3NextRows() {
  DataManager* progress = Services::Metrics();
  DataManager* dictionary = Services::Dictionary();
  if (!progress || !dictionary) return;
  DataManager& metrics = *progress;
  auto rewards = dictionary->GetTableData<DictTypes::DailyRewards>();
  std::sort(rewards.begin(), rewards.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  if (rewards.size() < 3) throw DataManagerException("Daily rewards need at least three rows");
  DataManager::Transaction tx(metrics);
  for (const auto& slot : metrics.GetTableData<MetricsTypes::DailyRewards>())
    metrics.DeleteRowData<MetricsTypes::DailyRewards>(slot->id);
  std::int64_t now = Utils::UNIXTime::Now();
  for (int i = 0; i < 3; ++i) {
    auto row = std::make_shared<MetricsTypes::DailyRewards>();
    row->id = rewards[static_cast<std::size_t>(i)]->id;
    row->date = now;
    row->number = i + 1;
    row->status = 0;
    metrics.AddRowData(row);
  }
  tx.Commit();
}

}  // namespace DailyRewardSlots

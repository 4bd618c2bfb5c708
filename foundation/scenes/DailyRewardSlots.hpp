#pragma once
// The daily-reward cycle's stored slots.
namespace DailyRewardSlots {

// Deletes every stored slot and stores the three static rewards with the lowest ids as new
// slots dated now (numbers 1 to 3, not collected), in one transaction.
void ClearMetricsAndFill3NextRows();

}  // namespace DailyRewardSlots

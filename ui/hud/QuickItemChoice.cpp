/*
 * Picks the food and medicine rows in one pass, keeping a running best for each kind instead of
 * the rows offered.
 */
#include "ui/hud/QuickItemChoice.hpp"

#include "foundation/utils/SaturatingInt.hpp"

void QuickItemChoice::Consider(Best& best, std::size_t index, float amount, bool largest) {
  const bool better = largest ? amount > static_cast<float>(best.amount) : amount < static_cast<float>(best.amount);
  // A best of 0 lets the next row in unconditionally: medicine of 20 is taken first, 8 then
  // replaces it, and 30 is passed by.
  if (best.amount != 0 && !better) return;
  best.index = index;
  best.amount = Utils::SaturatingInt(amount);
}

void QuickItemChoice::Offer(std::size_t index, int placement, int coloreType, float amount) {
  if (!QuickPlacement(placement)) return;
  if (coloreType == kFood) Consider(food_, index, amount, true);
  else if (coloreType == kMedicine) Consider(medicine_, index, amount, false);
}

std::optional<std::size_t> QuickItemChoice::Chosen(int coloreType) const {
  if (coloreType == kFood) return food_.index;
  if (coloreType == kMedicine) return medicine_.index;
  return std::nullopt;
}

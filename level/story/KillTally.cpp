/*
 * Keeps two parallel vectors in which the same index holds an enemy type and its count. The
 * constructor makes their lengths equal and Count changes them in step, which its unchecked
 * indexing relies on.
 */
#include "level/story/KillTally.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "level/story/IdList.hpp"

KillTally::KillTally(const std::optional<std::string>& enemiesId, const std::optional<std::string>& enemiesNumber)
    : ids_(IdList::Parse(enemiesId)), numbers_(IdList::Parse(enemiesNumber)) {
  // Ids [3] with numbers [2,4] become [3,0] and [2,4], so Total still gives 6.
  const std::size_t n = std::max(ids_.size(), numbers_.size());
  ids_.resize(n, 0);
  numbers_.resize(n, 0);
}

void KillTally::Count(int enemyType) {
  auto it = std::find(ids_.begin(), ids_.end(), enemyType);
  if (it == ids_.end()) {
    ids_.push_back(enemyType);
    numbers_.push_back(1);
    return;
  }
  int& n = numbers_[static_cast<std::size_t>(it - ids_.begin())];
  // The count stops at INT_MAX, since going past it would be signed overflow.
  if (n < INT_MAX) ++n;
}

int KillTally::Total() const {
  // Summed in 64 bits, because several large counts together can exceed int before the clamp.
  std::int64_t sum = 0;
  for (int n : numbers_) sum += n;
  return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

std::string KillTally::IdsJSON() const { return IdList::ToJSON(ids_); }
std::string KillTally::NumbersJSON() const { return IdList::ToJSON(numbers_); }

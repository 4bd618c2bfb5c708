/*
 * Turns random draws into a character's loot: an item count by chance, a shuffled pool of ids, a
 * money amount, and the inventory rows built from these. Shuffle has to run before Rows, which
 * takes ids from the front of the pool and so repeats none that the pool holds once.
 */
#include "level/manager/LootRoll.hpp"

#include <algorithm>
#include <utility>

namespace LootRoll {
namespace {

std::shared_ptr<MetricsTypes::Inventory> Row(int itemId, int placement) {
  auto row = std::make_shared<MetricsTypes::Inventory>();
  row->id = 0;
  row->item_id = itemId;
  row->count = "1";
  row->placement = placement;
  return row;
}

}  // namespace

int ItemCount(engine::Random& random, const Shares& shares) {
  const int r = random.Range(1, 101);
  // With shares of 5, 15 and 30, a roll above 95 gives 3, above 80 gives 2, above 50 gives 1, and
  // the rest give 0.
  if (r > 100.0f - shares.items3) return 3;
  if (r > 100.0f - shares.items3 - shares.items2) return 2;
  if (r > 100.0f - shares.items3 - shares.items2 - shares.items1) return 1;
  return 0;
}

void Shuffle(std::vector<int>& pool, engine::Random& random) {
  const int n = static_cast<int>(pool.size());
  for (int k = 0; k < n; ++k) std::swap(pool[k], pool[random.Range(k, n)]);
}

int Money(engine::Random& random, int maxMoney) {
  if (maxMoney < 5) return std::max(maxMoney, 0);
  return random.Range(5, maxMoney + 1);
}

std::vector<std::shared_ptr<MetricsTypes::Inventory>> Rows(const std::vector<int>& pool, int itemCount, int maxMoney,
                                                          engine::Random& random) {
  std::vector<std::shared_ptr<MetricsTypes::Inventory>> rows;
  const int n = static_cast<int>(pool.size());
  if (n == 0) return rows;
  // Money takes the second place, so n ids fill at most n + 1 rows: the pool 7, 9 with a count of
  // 3 gives 7, money, 9.
  for (int k = 0; k < itemCount && k < n + 1; ++k) {
    if (k == 0) {
      rows.push_back(Row(pool[0], 0));
    } else if (k == 1) {
      const int amount = Money(random, maxMoney);
      // A money row has item id 0 and carries the amount in placement.
      if (amount > 0) rows.push_back(Row(0, amount));
    } else {
      rows.push_back(Row(pool[k - 1], 0));
    }
  }
  return rows;
}

}  // namespace LootRoll

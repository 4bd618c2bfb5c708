#pragma once
// The loot and money of a spawned character, drawn from the game's seeded source in a fixed
// order: the number of items, the shuffle of the type's loot pool, the money it drops, then the
// money row's amount.
#include <memory>
#include <vector>

#include "engine/core/Random.hpp"
#include "foundation/data/records/Metrics.hpp"

namespace LootRoll {

// Percent shares of 3, 2 and 1 items; the rest of 100 is no item.
struct Shares {
  float items3 = 20.0f;
  float items2 = 20.0f;
  float items1 = 30.0f;
};

// r uniform in 1..100: above 100 - items3 gives 3, above 100 - items3 - items2 gives 2, above
// 100 - items3 - items2 - items1 gives 1, else 0.
int ItemCount(engine::Random& random, const Shares& shares);

// For k = 0 .. n-1 swap element k with a uniform pick from [k, n).
void Shuffle(std::vector<int>& pool, engine::Random& random);

// Uniform from 5 to maxMoney inclusive; with maxMoney below 5 it is maxMoney (no inverted
// range). Never below 0.
int Money(engine::Random& random, int maxMoney);

// The rows for `itemCount` entries over the shuffled pool: entry 0 is pool[0], entry 1 a money
// row (item_id 0, the amount in placement, drawn by Money), entry k >= 2 is pool[k - 1]; at most
// pool size + 1 entries, none for an empty pool. A money amount of 0 or less adds no row.
std::vector<std::shared_ptr<MetricsTypes::Inventory>> Rows(const std::vector<int>& pool, int itemCount, int maxMoney,
                                                          engine::Random& random);

}  // namespace LootRoll

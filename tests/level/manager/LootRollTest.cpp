/*
 * Checks how a loot roll is put together: a random draw gives a count, the item pool is shuffled,
 * and pool, count and purse become inventory rows. Every random source here is built from a fixed
 * seed, so a failure repeats on the next run. Shape reduces rows to pairs of item and placement,
 * which lets the table of cases compare whole results.
 */
#include "level/manager/LootRoll.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

// (item_id, placement) of each row; money rows carry their amount in placement.
std::vector<std::pair<int, int>> Shape(const std::vector<std::shared_ptr<MetricsTypes::Inventory>>& rows) {
  std::vector<std::pair<int, int>> out;
  for (const auto& r : rows) {
    // Holds for money rows too, whose sum sits in placement and not in count. An absent count
    // reads as "" and fails.
    EXPECT_EQ(r->id, 0);
    EXPECT_EQ(r->count.value_or(""), "1");
    out.emplace_back(r->item_id, r->placement);
  }
  return out;
}

TEST(LootRoll, TheRollMapsTheDrawOntoTheShares) {
  // The same seed gives the same draw: read r from one source, roll with a twin.
  std::map<int, int> expectedAt{{1, 0}, {30, 0}, {31, 1}, {60, 1}, {61, 2}, {80, 2}, {81, 3}, {100, 3}};
  std::map<int, bool> seen;
  // Stops as soon as all eight boundary draws have turned up. The seed limit keeps the loop
  // finite, and the check after it fails if the limit came first.
  for (std::uint64_t seed = 1; seed < 20000 && seen.size() < expectedAt.size(); ++seed) {
    engine::Random probe(seed), twin(seed);
    const int r = probe.Range(1, 101);
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 100);
    const int count = LootRoll::ItemCount(twin, {});
    // With the default shares a draw of 60 gives one row and 61 gives two; 80 gives two and 81
    // three.
    const int expected = r > 80 ? 3 : r > 60 ? 2 : r > 30 ? 1 : 0;
    EXPECT_EQ(count, expected) << "r " << r;
    if (expectedAt.count(r)) seen[r] = true;
  }
  EXPECT_EQ(seen.size(), expectedAt.size()) << "every boundary draw was met";
}

TEST(LootRoll, OtherSharesMoveTheBoundaries) {
  for (std::uint64_t seed = 1; seed < 300; ++seed) {
    engine::Random probe(seed), twin(seed);
    const int r = probe.Range(1, 101);
    EXPECT_EQ(LootRoll::ItemCount(twin, {0.0f, 0.0f, 100.0f}), 1) << r;  // every draw is one item
  }
}

TEST(LootRoll, TheShuffleKeepsThePool) {
  engine::Random random(7);
  std::vector<int> pool{21, 22, 80, 81, 16};
  LootRoll::Shuffle(pool, random);
  // The order depends on the seed, so a sorted copy is compared: nothing may be lost, doubled or
  // changed.
  std::vector<int> sorted = pool;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{16, 21, 22, 80, 81}));
  std::vector<int> empty;
  LootRoll::Shuffle(empty, random);  // nothing to draw
  EXPECT_TRUE(empty.empty());
}

TEST(LootRoll, MoneyStaysInItsRange) {
  // A purse of 50 pays 5 to 50. At 5 or less both limits are equal, so the whole purse is paid,
  // and -3 gives 0.
  struct Case {
    int maxMoney;
    int low, high;
  } cases[] = {{50, 5, 50}, {5, 5, 5}, {4, 4, 4}, {1, 1, 1}, {0, 0, 0}, {-3, 0, 0}};
  engine::Random random(11);
  for (const Case& c : cases)
    for (int i = 0; i < 50; ++i) {
      const int money = LootRoll::Money(random, c.maxMoney);
      EXPECT_GE(money, c.low) << c.maxMoney;
      EXPECT_LE(money, c.high) << c.maxMoney;
    }
}

TEST(LootRoll, RowsFollowTheCountOverThePool) {
  struct Case {
    const char* what;
    std::vector<int> pool;
    int count;
    int maxMoney;
    // Money takes the second place and uses up one of the count: three rows over 21, 22, 80 give
    // 21, money, 22, and 80 is left out. A count of 1 leaves no room for money.
    std::vector<int> items;  // item ids in order, 0 for the money row
  } cases[] = {
      {"three: two items and money", {21, 22, 80}, 3, 50, {21, 0, 22}},
      {"two: one item and money", {21, 22, 80}, 2, 50, {21, 0}},
      {"one: one item", {21, 22, 80}, 1, 50, {21}},
      {"none", {21, 22, 80}, 0, 50, {}},
      {"the pool bounds the rows", {21, 22}, 5, 50, {21, 0, 22}},
      {"an empty pool gives nothing, not even money", {}, 3, 50, {}},
      {"no money row at a money of 0", {21, 22}, 3, 0, {21, 22}},
      {"no money row below 0", {21, 22}, 3, -10, {21, 22}},
      {"a small purse is still paid", {21, 22}, 2, 3, {21, 0}},
  };
  for (const Case& c : cases) {
    // A new source for each case keeps its result independent of the cases before it.
    engine::Random random(3);
    const auto rows = LootRoll::Rows(c.pool, c.count, c.maxMoney, random);
    std::vector<int> items;
    for (const auto& [item, placement] : Shape(rows)) {
      items.push_back(item);
      if (item == 0) {
        EXPECT_GE(placement, std::min(5, c.maxMoney)) << c.what;
        EXPECT_LE(placement, std::max(5, c.maxMoney)) << c.what;
        EXPECT_GT(placement, 0) << c.what;
      } else {
        EXPECT_EQ(placement, 0) << c.what;
      }
    }
    EXPECT_EQ(items, c.items) << c.what;
  }
}

}  // namespace

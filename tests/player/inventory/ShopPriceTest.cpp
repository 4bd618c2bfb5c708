// Shop prices: three times the price to buy, price x count rounded up to sell, in the count
// texts' 32-bit arithmetic; no price ever turns into a negative or overflowing amount.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

#include "player/inventory/InventoryCount.hpp"
#include "player/inventory/ShopPrice.hpp"

namespace {

TEST(ShopPrice, PurchaseIsThreeTimesThePriceWithinTheIntRange) {
  struct Case {
    int price;
    std::optional<int> cost;
  } cases[] = {
      {10, 30}, {5, 15}, {0, 0}, {1, 3}, {715827882, 2147483646}, {715827883, std::nullopt}, {INT_MAX, std::nullopt},
      {-1, std::nullopt}, {INT_MIN, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    EXPECT_EQ(ShopPrice::Purchase(c.price), c.cost);
  }
}

TEST(ShopPrice, SaleIsPriceTimesCountRoundedUpInFloat) {
  struct Case {
    int price;
    const char* count;
    std::optional<int> pay;
  } cases[] = {
      {10, "2.5", 25}, {10, "1", 10}, {10, "0.99", 10}, {10, "0.25", 3}, {7, "3", 21}, {0, "4", 0},
      // 1.1f x 10 is 11 exactly in float (a double product would round up to 12).
      {10, "1.1", 11},
      {3, "0.33", 1},
      {INT_MAX, "1", std::nullopt},  // 2^31 as a float is past the range
      {1000000, "5000", std::nullopt},
      {-10, "1", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.count) + " at " + std::to_string(c.price));
    EXPECT_EQ(ShopPrice::Sale(c.price, InventoryCount::Parse(c.count)), c.pay);
  }
  EXPECT_EQ(ShopPrice::Sale(10, -1.0f), std::nullopt);
  EXPECT_EQ(ShopPrice::Sale(10, std::numeric_limits<float>::infinity()), std::nullopt);
  EXPECT_EQ(ShopPrice::Sale(10, std::nanf("")), std::nullopt);
}

TEST(ShopPrice, AffordsWhenTheBalanceCoversTheCost) {
  EXPECT_TRUE(ShopPrice::Affords(30, 30));
  EXPECT_FALSE(ShopPrice::Affords(29, 30));
  EXPECT_TRUE(ShopPrice::Affords(0, 0));
}

}  // namespace

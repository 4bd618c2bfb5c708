// The backpack grid's cell rule, the stack split, the stat arrows and the money text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "player/windows/GridRules.hpp"

using GridRules::CellFate;

namespace {

struct FateCase {
  int placeType, digit, filter;
  CellFate fate;
};

TEST(GridRulesTest, CellFateByPlaceTypeColourAndFilter) {
  const FateCase cases[] = {
      {1, 1, 0, CellFate::Wearable},         // a helmet never shows
      {6, 2, 0, CellFate::Wearable},
      {8, 1, 8, CellFate::Wearable},         // also under its own filter
      {7, 1, 0, CellFate::Keep},             // place 7 shows
      {11, 1, 0, CellFate::Keep},            // a knife under filter 0
      {11, 1, 3, CellFate::FilterMismatch},  // ... not under 3
      {11, 3, 3, CellFate::Keep},            // a place-11 item of colour 3 shows under 3
      {11, 1, 1, CellFate::WeaponFilter},    // its own colour digit, but place 11+ only under 0 and 3
      {9, 4, 9, CellFate::Keep},             // filter 9: rifles
      {0, 9, 9, CellFate::Keep},             // ... and colour digit 9 below place 11
      {12, 9, 9, CellFate::WeaponFilter},
      {0, 3, 3, CellFate::Keep},             // colour 3 shows under its digit
      {0, 2, 4, CellFate::FilterMismatch},
      {0, 2, -1, CellFate::Keep},            // a negative filter removes nothing
  };
  for (const auto& c : cases)
    EXPECT_EQ(GridRules::FateOf(c.placeType, c.digit, c.filter), c.fate)
        << "place " << c.placeType << " digit " << c.digit << " filter " << c.filter;
}

TEST(GridRulesTest, SplitKeepsTheRestAndTheWornFraction) {
  struct Case {
    float count;
    float kept, split;
    bool badge;
  };
  const Case cases[] = {{5, 2, 3, true}, {2, 1, 1, false}, {2.5f, 0.5f, 2, true}, {3, 1, 2, true}, {1.5f, 0.5f, 1, false}};
  for (const auto& c : cases) {
    const auto s = GridRules::SplitStack(c.count);
    ASSERT_TRUE(s) << c.count;
    EXPECT_FLOAT_EQ(s->kept, c.kept) << c.count;
    EXPECT_FLOAT_EQ(s->split, c.split) << c.count;
    EXPECT_EQ(s->forceBadge, c.badge) << c.count;
    EXPECT_FLOAT_EQ(s->kept + s->split, c.count) << "a split neither makes nor loses items";
  }
  for (float none : {1.0f, 0.99f, 0.0f, -3.0f, std::nanf(""), std::numeric_limits<float>::infinity()})
    EXPECT_FALSE(GridRules::SplitStack(none)) << none;
}

TEST(GridRulesTest, ArrowsAndInfluence) {
  EXPECT_EQ(GridRules::ArrowFor(10, 12), GridRules::Arrow::Up);
  EXPECT_EQ(GridRules::ArrowFor(10, 9), GridRules::Arrow::Down);
  EXPECT_EQ(GridRules::ArrowFor(10, 10), GridRules::Arrow::Hidden);
  DictTypes::Equipment item;
  item.influence_attack = 1.2f;
  item.influence_speed = 1;
  item.influence_shoot = 0;
  item.influence_health = 0.8f;
  EXPECT_TRUE(GridRules::Influences(item, 1));
  EXPECT_FALSE(GridRules::Influences(item, 2));
  EXPECT_FALSE(GridRules::Influences(item, 3));
  EXPECT_TRUE(GridRules::Influences(item, 4));
  EXPECT_FALSE(GridRules::Influences(item, 5));
}

TEST(GridRulesTest, MoneyTextPutsOnePointBeforeTheLastThreeCharacters) {
  EXPECT_EQ(GridRules::MoneyText(0), "0");
  EXPECT_EQ(GridRules::MoneyText(999), "999");
  EXPECT_EQ(GridRules::MoneyText(1000), "1.000");
  EXPECT_EQ(GridRules::MoneyText(12500), "12.500");
  EXPECT_EQ(GridRules::MoneyText(1234567), "1234.567");
  EXPECT_EQ(GridRules::MoneyText(-1234), "-1.234");
}

// A stored balance is a double: fractions keep their shortest digits, whole values none, and
// no size turns into an exponent.
TEST(GridRulesTest, MoneyTextOfAStoredBalance) {
  const struct {
    double amount;
    const char* shown;
  } cases[] = {
      {12.5, "1.2.5"},
      {0.5, "0.5"},
      {12500.0, "12.500"},
      {12000.0 + 500.0, "12.500"},
      {7.0, "7"},
      {999.0, "999"},
      {1000.0, "1.000"},
      {-1234.0, "-1.234"},
      {-0.0, "0"},
      {0.1, "0.1"},
      {1234.5, "123.4.5"},
      {10'000'000.0, "10000.000"},
      {3e9, "3000000.000"},
      {1e20, "100000000000000000.000"},
      {1e-7, "0.0000.001"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {std::numeric_limits<double>::infinity(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(GridRules::MoneyText(c.amount), c.shown) << c.amount;
  const std::string largest = GridRules::MoneyText(std::numeric_limits<double>::max());
  EXPECT_EQ(largest.find_first_not_of("0123456789."), std::string::npos) << largest;
  EXPECT_EQ(largest.size(), 310u);  // 309 digits and the one point
}

}  // namespace

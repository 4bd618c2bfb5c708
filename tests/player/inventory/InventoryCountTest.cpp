// The count text: stack and durability in one number, 32-bit arithmetic, the same text everywhere.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "player/inventory/InventoryCount.hpp"

namespace {

using namespace InventoryCount;

TEST(InventoryCount, StackAndDurabilityOfATextTable) {
  struct Case {
    const char* text;
    int stack;
    int durability;
  };
  const std::vector<Case> cases{
      {"1", 1, 100},      // a whole number is at full durability
      {"3", 3, 100},
      {"0.99", 0, 99},    // one item at 99 %: no count badge
      {"2.5", 2, 50},
      {"0.01", 0, 1},
      {"1.004", 1, 0},    // a fraction under 1 % is 0 %, never 100 %
      {"2.04891e-08", 0, 0},
      {" 2.5 ", 2, 50},
      // Past the int range the stack saturates instead of overflowing.
      {"1e38", 2147483647, 100},
      {"3e9", 2147483647, 100},
      {"2147483520", 2147483520, 100},  // the largest float below 2^31 reads exactly
  };
  for (const Case& c : cases) {
    const float v = Parse(c.text);
    EXPECT_EQ(StackSize(v), c.stack) << c.text;
    EXPECT_EQ(Durability(v), c.durability) << c.text;
  }
}

// A number no text reads back to (a sum past the float range) still shows without overflow.
TEST(InventoryCount, NumbersPastTheRangeShowSaturated) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(StackSize(inf), INT_MAX);
  EXPECT_EQ(StackSize(-inf), INT_MIN);
  EXPECT_EQ(StackSize(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(Durability(inf), 0);
  EXPECT_EQ(Durability(-3e38f), 100);
}

TEST(InventoryCount, WritesAtMostSevenSignificantDigitsWithAPoint) {
  struct Case {
    float value;
    const char* text;
  };
  const std::vector<Case> cases{
      {1.0f, "1"},
      {3.0f, "3"},
      {0.99f, "0.99"},
      {2.5f, "2.5"},
      {1.0f - 0.01f - 0.01f - 0.01f, "0.97"},  // not exactly 0.97 in 32 bits
      {0.1f + 0.2f, "0.3"},
      {1234.5f, "1234.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.value), c.text) << c.value;
}

TEST(InventoryCount, ArithmeticIsThirtyTwoBit) {
  // A price of ten units at "1.1": in 64 bits, or with the 32-bit number widened, this is 12.
  EXPECT_EQ(std::ceil(10 * Parse("1.1")), 11.0f);
  EXPECT_EQ(Parse("0.99"), 0.99f);
}

TEST(InventoryCount, MergesAddTheNumbers) {
  struct Case {
    const char* a;
    const char* b;
    const char* sum;
  };
  const std::vector<Case> cases{
      {"1", "2", "3"},
      {"2.5", "1", "3.5"},      // the fraction (wear) stays with the sum
      {"0.5", "0.99", "1.49"},
      {"0.99", "0.01", "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Add(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(InventoryCount, BadTextsFailNamingTheText) {
  struct Case {
    std::optional<std::string> text;
    const char* message;
  };
  const std::vector<Case> cases{
      {"", "Count text '' is not a number"},
      {"abc", "Count text 'abc' is not a number"},
      {"1,5", "Count text '1,5' is not a number"},  // a locale's comma is not the point
      {"2 x", "Count text '2 x' is not a number"},
      {std::nullopt, "Count text is missing"},
  };
  for (const Case& c : cases) {
    try {
      Parse(c.text);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// A device whose language writes decimal commas changes neither the text nor its reading.
TEST(InventoryCount, TheLocaleDoesNotMatter) {
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
  const std::string text = Format(0.99f);
  const float read = Parse("2.5");
  std::locale::global(previous);
  EXPECT_EQ(text, "0.99");
  EXPECT_EQ(read, 2.5f);
}

// Whatever was written reads back within the written precision, and writes again the same.
TEST(InventoryCount, WrittenCountsReadBackTheSame) {
  engine::Random random(20240611);
  for (int i = 0; i < 2000; ++i) {
    const float v = random.Range(0.0f, 100.0f);
    const std::string text = Format(v);
    const float back = Parse(std::string_view(text));
    EXPECT_NEAR(back, v, 1e-6f * std::max(1.0f, v)) << text;
    EXPECT_EQ(Format(back), text);
  }
}

}  // namespace

/*
 * Checks lists of ints and vectors read from JSON array texts, and the compact texts that these
 * and string lists write. A text that is no valid array gives an empty list. An unusable entry
 * inside a valid array becomes zero and keeps its place, so later entries do not shift.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/utils/JSONListInt.hpp"
#include "foundation/utils/JSONListString.hpp"
#include "foundation/utils/JSONListVector.hpp"

namespace {

struct IntCase {
  std::optional<std::string> text;
  std::vector<int> expected;
};

TEST(JSONListInt, ReadsArraysAndTreatsNoneTextsAsEmpty) {
  const IntCase cases[] = {
      {std::nullopt, {}},
      {"", {}},
      {"0", {}},
      {"42", {}},
      {"none", {}},
      {"{\"a\":1}", {}},
      {"\"[1,2]\"", {}},
      {"[3, 5, 8]", {3, 5, 8}},
      {"[]", {}},
      // whole part; numeric text counts as its number; anything else 0
      {"[2.9, -2.9, \"12\", \" 7.5 \", \"x\", null, true, [1], {}]", {2, -2, 12, 7, 0, 0, 0, 0, 0}},
      // out of the int range saturates
      {"[2147483648, -2147483649, 1e300, -1e300, 18446744073709551615, \"99999999999\"]",
       {2147483647, -2147483648, 2147483647, -2147483648, 2147483647, 2147483647}},
      // malformed documents
      {"[1, 2", {}},
      {"[1,]", {}},
      {"[1e999]", {}},
      {"\xff\xfe", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.value_or("<absent>"));
    Utils::JSONList::Int list(c.text);
    // The cast compares plain vectors, so the expected values need not be built as the list type.
    EXPECT_EQ(static_cast<const std::vector<int>&>(list), c.expected);
  }
}

TEST(JSONListInt, ToJSONIsCompactAndRoundTrips) {
  EXPECT_EQ(Utils::JSONList::Int("[ 3, 5,\n8 ]").ToJSON(), "[3,5,8]");
  // Parentheses pick the count-and-value constructor, giving five zeros; braces would list the two
  // values 5 and 0.
  EXPECT_EQ(Utils::JSONList::Int(5, 0).ToJSON(), "[0,0,0,0,0]");
  EXPECT_EQ(Utils::JSONList::Int().ToJSON(), "[]");
  // The lowest int is written as a subtraction because the literal 2147483648 does not fit an int.
  Utils::JSONList::Int extremes{2147483647, -2147483647 - 1};
  EXPECT_EQ(Utils::JSONList::Int(extremes.ToJSON()), extremes);
}

TEST(JSONListVector, ReadsFirstThreeEntriesAsFloats) {
  // The 9 is dropped as a fourth entry, [4] is filled up with zeros, "x" becomes a zero vector,
  // and 1e300 stops at the largest float.
  Utils::JSONList::Vector points("[[1, 2.5, -3, 9], [4], \"x\", [\"0.25\", null, 1e300]]");
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0], glm::vec3(1.0f, 2.5f, -3.0f));
  EXPECT_EQ(points[1], glm::vec3(4.0f, 0.0f, 0.0f));
  EXPECT_EQ(points[2], glm::vec3(0.0f));
  EXPECT_EQ(points[3], glm::vec3(0.25f, 0.0f, 3.4028235e38f));
  EXPECT_TRUE(Utils::JSONList::Vector("0").empty());
  EXPECT_TRUE(Utils::JSONList::Vector(std::nullopt).empty());
}

TEST(JSONListVector, ToJSONWritesShortFloatTexts) {
  // Components are written as quoted texts, a form the reader also takes as numbers.
  Utils::JSONList::Vector points{{0.1f, 3.0f, -0.5f}, {1e10f, 0.0f, 2.0f}};
  EXPECT_EQ(points.ToJSON(), R"([["0.1","3","-0.5"],["1e+10","0","2"]])");
}

TEST(JSONListString, ToJSONWritesJSONTexts) {
  Utils::JSONList::String texts{"a", "say \"hi\""};
  EXPECT_EQ(texts.ToJSON(), R"(["a","say \"hi\""])");
  EXPECT_EQ(Utils::JSONList::String().ToJSON(), "[]");
}

}  // namespace

/*
 * Checks dictionaries of ints, floats and raw JSON texts read from JSON objects. An absent or
 * unusable text gives an empty dictionary; otherwise each member is converted to the value type
 * and keeps its place. ToJSON writes the result back as compact text.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/utils/JSONDictFloat.hpp"
#include "foundation/utils/JSONDictInt.hpp"
#include "foundation/utils/JSONDictString.hpp"

namespace {

template <class Dict>
auto Entries(const Dict& d) {
  // A vector of pairs makes the comparison depend on order as well as on content.
  std::vector<std::pair<std::string, typename Dict::mapped_type>> out;
  for (const auto& [k, v] : d) out.emplace_back(k, v);
  return out;
}

TEST(JSONDict, NoneAndMalformedTextsGiveEmpty) {
  const std::optional<std::string> texts[] = {std::nullopt, "", "0", "7", "word", "[1,2]", "{\"a\":", "{\"a\" 1}"};
  for (const auto& t : texts) {
    SCOPED_TRACE(t.value_or("<absent>"));
    EXPECT_TRUE(Utils::JSONDict::Int(t).empty());
    EXPECT_TRUE(Utils::JSONDict::Float(t).empty());
    EXPECT_TRUE(Utils::JSONDict::String(t).empty());
  }
}

TEST(JSONDictInt, KeepsMemberOrderAndSaturates) {
  // Fractions are cut, so 2.7 gives 2; numeric text counts as its number; values past the int
  // range stop at its ends, and an array gives 0.
  Utils::JSONDict::Int d(R"({"z": 1, "a": 2.7, "m": "-4", "big": 1e12, "small": -3000000000, "x": [1]})");
  using E = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(Entries(d), (E{{"z", 1}, {"a", 2}, {"m", -4}, {"big", 2147483647}, {"small", -2147483648}, {"x", 0}}));
  EXPECT_EQ(d.ToJSON(), R"({"z":1,"a":2,"m":-4,"big":2147483647,"small":-2147483648,"x":0})");
}

TEST(JSONDictInt, DuplicateNameKeepsFirstPlaceAndLastValue) {
  Utils::JSONDict::Int d(R"({"a": 1, "b": 2, "a": 3})");
  EXPECT_EQ(d.ToJSON(), R"({"a":3,"b":2})");
}

TEST(JSONDictFloat, ReadsFloatsAndWritesShortForm) {
  // 1e300 is beyond float and becomes the largest finite float; false becomes 0.
  Utils::JSONDict::Float d(R"({"b": 0.1, "a": "2.5", "c": 1e300, "d": false})");
  using E = std::vector<std::pair<std::string, float>>;
  EXPECT_EQ(Entries(d), (E{{"b", 0.1f}, {"a", 2.5f}, {"c", 3.4028235e38f}, {"d", 0.0f}}));
  EXPECT_EQ(d.ToJSON(), R"({"b":0.1,"a":2.5,"c":3.4028235e+38,"d":0})");
  EXPECT_EQ(Utils::JSONDict::Float().ToJSON(), "{}");
}

TEST(JSONDictString, KeepsValuesAsJSONTexts) {
  // A string value keeps its own quotes, so ToJSON escapes them when it writes that text as a
  // string again.
  Utils::JSONDict::String d(R"({"t": "x", "n": 5, "o": {"k": [1, 2]}})");
  using E = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(Entries(d), (E{{"t", "\"x\""}, {"n", "5"}, {"o", R"({"k":[1,2]})"}}));
  EXPECT_EQ(d.ToJSON(), R"({"t":"\"x\"","n":"5","o":"{\"k\":[1,2]}"})");
}

}  // namespace

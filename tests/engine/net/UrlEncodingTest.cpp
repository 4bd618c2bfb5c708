/*
 * Checks percent encoding, where each byte outside the unreserved set becomes its own escape, and
 * form encoding, which escapes keys as well as values and keeps the given order instead of
 * sorting.
 */
#include "engine/net/UrlEncoding.hpp"

#include <gtest/gtest.h>

namespace {

TEST(UrlEncodingTest, PercentEncodesAllButUnreservedBytes) {
  const std::pair<const char*, const char*> cases[] = {
      {"AZaz09-_.~", "AZaz09-_.~"},
      {"a b", "a%20b"},
      {"&=+?/%#", "%26%3D%2B%3F%2F%25%23"},
      {"\xC3\xA9", "%C3%A9"},  // UTF-8 bytes one by one
      {"", ""},
  };
  for (const auto& [raw, encoded] : cases) EXPECT_EQ(engine::PercentEncode(raw), encoded) << raw;
}

TEST(UrlEncodingTest, FormJoinsEncodedPairsInOrder) {
  EXPECT_EQ(engine::FormEncode({{"b key", "1&2"}, {"a", "x=y"}}), "b%20key=1%262&a=x%3Dy");
  EXPECT_EQ(engine::FormEncode({}), "");
}

}  // namespace

// The log-line form of a content value: compact JSON, bounded in depth and length whatever the
// value holds, so a warning about a content entry never recurses or grows without bound.
#include <gtest/gtest.h>

#include <string>

#include "foundation/utils/JSONRead.hpp"

namespace {

using json = nlohmann::ordered_json;

TEST(JSONReadExcerpt, Table) {
  struct Case {
    const char* what;
    std::string text;
    std::string want;
  } cases[] = {
      {"a small list as Dump writes it", "[16, 1.5, \"a\", null, true]", "[16,1.5,\"a\",null,true]"},
      {"an object", "{\"a\": [1, {\"b\": 2}]}", "{\"a\":[1,{\"b\":2}]}"},
      {"eight levels print, the ninth is elided", "[[[[[[[[[[1]]]]]]]]]]", "[[[[[[[[[...]]]]]]]]]"},
      {"a long text stops too", "\"" + std::string(500, 'x') + "\"", "\"" + std::string(119, 'x') + "..."},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::JSONRead::Excerpt(json::parse(c.text)), c.want) << c.what;
  // A long list stops after 120 characters.
  json list = json::array();
  for (int i = 0; i < 100; ++i) list.push_back(12345);
  EXPECT_EQ(Utils::JSONRead::Excerpt(list), Utils::JSONRead::Dump(list).substr(0, 120) + "...");
}

TEST(JSONReadExcerpt, FiftyThousandNestedBracketsPrintShort) {
  const std::string deep = std::string(50000, '[') + std::string(50000, ']');
  const json doc = Utils::JSONRead::Parse(deep);
  ASSERT_TRUE(doc.is_array());
  EXPECT_EQ(Utils::JSONRead::Excerpt(doc), "[[[[[[[[[...]]]]]]]]]");
  json wide = json::array();
  for (int i = 0; i < 200000; ++i) wide.push_back(i);
  EXPECT_LE(Utils::JSONRead::Excerpt(wide, 40).size(), 43u);
}

TEST(JSONReadExcerpt, ACutNeverSplitsACharacter) {
  const std::string text = "\"" + std::string(118, 'x') + "\xc3\xa9\xc3\xa9\"";  // é é after 119 bytes
  const std::string out = Utils::JSONRead::Excerpt(json::parse(text));
  EXPECT_EQ(out, "\"" + std::string(118, 'x') + "...");
}

}  // namespace

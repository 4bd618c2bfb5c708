// The survivor's body record: written as JSON with its field names, read back, and refused
// (with a reason) when it is not such a record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "combat/player/PlayerCorpse.hpp"

namespace {

// Both sides are compared as parsed JSON, so spacing and key order don't matter, but the empty
// lists must still be written out as keys.
TEST(PlayerCorpse, ANewRecordLiesAtTheOriginHoldingNothing) {
  const nlohmann::json j = nlohmann::json::parse(PlayerCorpse{}.ToJson());
  EXPECT_EQ(j, nlohmann::json::parse(R"({"pos": [0.0, 0.0, 0.0], "lootDropItems": [], "lootDropItemsCount": []})"));
}

// The coordinates are exact in binary, so they can be compared with plain equality after the trip
// through text. Counts travel as strings, paired by position with the item ids.
TEST(PlayerCorpse, RoundTrips) {
  PlayerCorpse c;
  c.pos = {1.5f, -2.0f, 30.25f};
  c.lootDropItems = {16, 77};
  c.lootDropItemsCount = {"1", "2.5"};
  std::optional<PlayerCorpse> back = PlayerCorpse::FromJson(c.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pos, c.pos);
  EXPECT_EQ(back->lootDropItems, c.lootDropItems);
  EXPECT_EQ(back->lootDropItemsCount, c.lootDropItemsCount);
}

// Whole numbers pass as coordinates. The lists may be missing together, but items without their
// counts are refused below.
TEST(PlayerCorpse, ItemListsMayBeAbsent) {
  std::optional<PlayerCorpse> c = PlayerCorpse::FromJson(R"({"pos": [1, 2, 3]})");
  ASSERT_TRUE(c);
  EXPECT_FLOAT_EQ(c->pos[2], 3.0f);
  EXPECT_TRUE(c->lootDropItems.empty());
}

// Text that doesn't parse, JSON that is no object, a missing, short or non-numeric position, a
// fractional item id and a count that isn't a string are all refused.
TEST(PlayerCorpse, RefusesWhatIsNotARecord) {
  const char* bad[] = {
      "",
      "0",
      "not json",
      "[1, 2, 3]",
      R"({"lootDropItems": []})",
      R"({"pos": [1, 2]})",
      R"({"pos": [1, 2, "3"]})",
      R"({"pos": [1, 2, 3], "lootDropItems": [16]})",
      R"({"pos": [1, 2, 3], "lootDropItems": [1.5], "lootDropItemsCount": ["1"]})",
      R"({"pos": [1, 2, 3], "lootDropItems": [16], "lootDropItemsCount": [1]})",
      R"({"pos": [1, 2, 3], "lootDropItems": {}})",
  };
  for (const char* text : bad) {
    // Fresh for each text, so a reason left by an earlier one can't satisfy the check.
    std::string why;
    EXPECT_FALSE(PlayerCorpse::FromJson(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

}  // namespace

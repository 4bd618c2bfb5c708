// The shop list: ids from arrays or object values, unknown ids left out, sorted by level.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.hpp"
#include "player/inventory/ShopStock.hpp"

namespace {

using DictTypes::Equipment;
using DictTypes::Shop;

// Passing null for items leaves that field as Shop's constructor set it. The location is carried
// through to the offers, where the sorting test reads it back.
std::shared_ptr<Shop> Row(int id, const char* items, int level, int location = 0) {
  auto r = std::make_shared<Shop>();
  r->id = id;
  if (items) r->items = items;
  r->player_level = level;
  r->location = location;
  return r;
}

TEST(ShopStock, ItemIdsAreTheValuesOfAnArrayOrAnObject) {
  struct Case {
    const char* text;
    std::vector<int> ids;
  } cases[] = {
      {"[3, 5, 8]", {3, 5, 8}},
      {R"({"a": 4, "zz": 2})", {4, 2}},
      {"[]", {}},
      {"0", {}},
      {"", {}},
      {"7", {}},
      {"not json", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShopStock::ItemIds(std::string(c.text)), c.ids);
  }
  EXPECT_TRUE(ShopStock::ItemIds(std::nullopt).empty());
}

// Item 2 comes from row 2 at level 1 and so moves ahead of row 1's items 3 and 1 at level 5. Row 4
// yields no offer, as neither 0 nor -2 is in the map.
TEST(ShopStock, OffersEveryKnownIdSortedByLevelAndSkipsUnknownOnes) {
  std::map<int, std::shared_ptr<Equipment>> items;
  for (int id : {1, 2, 3, 4}) {
    auto e = std::make_shared<Equipment>();
    e->id = id;
    // Ten times the id makes the source of itemType traceable: item 2 must give 20.
    e->colore_type = id * 10;
    items[id] = e;
  }
  // The count check comes first because operator[] on a missing id would insert a null entry into
  // the map.
  auto lookup = [&](int id) { return items.count(id) ? items[id] : nullptr; };
  engine::LogCapture log;
  const auto offers = ShopStock::Offers(
      {Row(1, "[3, 99, 1]", 5, 7), Row(2, R"({"x": 2, "y": 4})", 1, 8), Row(3, "[1]", 5), Row(4, "[0, -2]", 0)}, lookup);
  std::vector<std::pair<int, int>> got;  // (item, level)
  for (const auto& o : offers) got.emplace_back(o.dictData->id, o.level);
  // Level 1 first, then the two level-5 rows in row and list order: the same item twice.
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{2, 1}, {4, 1}, {3, 5}, {1, 5}, {1, 5}}));
  EXPECT_EQ(offers[0].location, 8);
  EXPECT_EQ(offers[0].itemType, 20);
  EXPECT_EQ(log.Count("names no item"), 3u);  // 99, 0 and -2
  EXPECT_TRUE(log.Contains("SHOP ITEMS: [3, 99, 1]"));
}

TEST(ShopStock, FilterShowsPlaceTypeAndFoodAndMedicineUnderThree) {
  struct Case {
    int place, colour, filter;
    bool shown;
  } cases[] = {
      {0, 1, 0, true},   {2, 1, 2, true},   {2, 1, 3, false}, {3, 1, 3, true},   {0, 31, 3, true},
      {0, 32, 3, true},  {0, 31, 2, false}, {0, 3, 3, false}, {5, 1, -1, false}, {0, 31, -3, false},
  };
  // Filter 3 matches place type 3 and also colours 31 and 32, whatever their place. Colour 31
  // stays hidden under 2 and -3, and colour 3 does not pass for filter 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.place << "/" << c.colour << " under " << c.filter);
    Equipment e;
    e.place_type = c.place;
    e.colore_type = c.colour;
    EXPECT_EQ(ShopStock::Passes(e, c.filter), c.shown);
  }
}

}  // namespace

// The chests' shared rules without the engine: the start state from a stored refill time, the
// refill time, the prize draw over known items, and the resource chest's countdown text.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <set>

#include "combat/loot/ChestRules.hpp"
#include "engine/core/Random.hpp"

namespace {

// Emptied at T (open_time = T + 30), entered again at T + d.
TEST(ChestRules, TheStartStateFollowsTheStoredRefillTime) {
  const std::int64_t T = 1'700'000'000;
  struct Case {
    std::int64_t openTime, now;
    bool ready;
    int timer;
  } cases[] = {
      {T + 30, T + 10, false, 20},
      {T + 30, T + 29, false, 1},
      {T + 30, T + 30, false, 0},  // a countdown of 0: ready at its first step
      {T + 30, T + 31, true, 0},
      {T + 30, T + 10'000, true, 0},
      {T, T, false, 0},  // a first visit stores now itself
      {INT64_MAX, 0, false, INT_MAX},  // an absurd stored value saturates
      {INT64_MIN, INT64_MAX, true, 0},
      {INT64_MAX, INT64_MIN, false, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.openTime << " at " << c.now);
    const ChestRules::StartState s = ChestRules::FromOpenTime(c.openTime, c.now);
    EXPECT_EQ(s.ready, c.ready);
    EXPECT_EQ(s.timer, c.timer);
  }
}

TEST(ChestRules, TheRefillTimeSaturates) {
  EXPECT_EQ(ChestRules::RefillTime(1000, 30), 1030);
  EXPECT_EQ(ChestRules::RefillTime(1000, -30), 970);
  EXPECT_EQ(ChestRules::RefillTime(INT64_MAX - 5, 30), INT64_MAX);
  EXPECT_EQ(ChestRules::RefillTime(INT64_MIN + 5, -30), INT64_MIN);
}

TEST(ChestRules, ThePrizeIsDrawnOnlyFromKnownItems) {
  const auto known = [](int id) { return id == 5 || id == 7 || id == 9; };
  struct Case {
    const char* name;
    std::vector<int> prizes;
    std::set<int> drawable;
    std::vector<int> skipped;
  } cases[] = {
      {"all known", {5, 7, 9}, {5, 7, 9}, {}},
      {"some unknown", {5, 404, 9, 0}, {5, 9}, {404, 0}},
      {"none known", {404, -1}, {0}, {404, -1}},
      {"empty", {}, {0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Random random(7);
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) {
      std::vector<int> skipped;
      ++seen[ChestRules::DrawPrize(c.prizes, random, known, &skipped)];
      EXPECT_EQ(skipped, c.skipped);
    }
    std::set<int> drawn;
    for (auto [id, n] : seen) drawn.insert(id);
    EXPECT_EQ(drawn, c.drawable);  // every known prize comes up, nothing else
  }
}

TEST(ChestRules, NothingToDrawLeavesTheRandomSourceAlone) {
  engine::Random used(3), untouched(3);
  const auto none = [](int) { return false; };
  EXPECT_EQ(ChestRules::DrawPrize({1, 2}, used, none), 0);
  EXPECT_EQ(ChestRules::DrawPrize({}, used, nullptr), 0);
  EXPECT_EQ(ChestRules::DrawPrize({5, 6}, used, [](int id) { return id == 6; }), 6);  // one left: no choice
  EXPECT_EQ(used.Range(0, 1'000'000), untouched.Range(0, 1'000'000));
}

TEST(ChestRules, TheCountdownText) {
  struct Case {
    int secs;
    const char* text;
  } cases[] = {
      {0, "0"},         {5, "5"},         {59, "59"},       {60, "01:00"},  {65, "01:05"}, {605, "10:05"},
      {5940, "99:00"},  {5941, "01:39"},  {7200, "02:00"},  {36000, "10:00"}, {-3, "-3"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChestRules::ConvertTime(c.secs), c.text) << c.secs;
}

}  // namespace

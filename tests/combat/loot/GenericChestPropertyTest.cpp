// Seeded random runs of one resource chest: searches that take all, some or none of its loot,
// frames of game time, wall-clock jumps either way, and scene reloads. After every step the tag,
// the display, the countdown, the loot and the stored row are what a model built from the stored
// open_time says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "combat/loot/ChestRules.hpp"
#include "tests/support/combat/GenericChestWorld.hpp"

namespace {

using combat_test::GenericChestWorld;

constexpr const char* kKey = "Location125";
const std::vector<int> kPrizes{1, 2, 3, 5, 9};

// The chest as its stored row and its countdown say. A countdown of R started at frame s has
// stepped (f - s) / 4 + 1 times by frame f (a step at once, then one every 4 frames of 0.25 s);
// once the steps pass R the chest is full.
struct Model {
  std::int64_t openTime = 0;
  int item = 0;
  bool counting = false;
  long startFrame = 0;
  int reload = 0;  // R

  int Timer(long frame) const {
    if (!counting) return 0;
    const long steps = (frame - startFrame) / 4 + 1;
    return steps > reload ? 0 : static_cast<int>(reload - steps);
  }
  bool Full(long frame) const { return !counting || (frame - startFrame) / 4 + 1 > reload; }
  // The scene starts at `frame`: full once now is 1 s past open_time, else a countdown of the rest.
  void Started(std::int64_t now, long frame) {
    const ChestRules::StartState s = ChestRules::FromOpenTime(openTime, now);
    counting = !s.ready;
    reload = s.timer;
    startFrame = frame;
  }
};

class GenericChestProperty : public ::testing::TestWithParam<unsigned> {
 protected:
  GenericChestWorld g;
  long frame = 0;
  int quarter = 0;  // frames not yet a whole wall-clock second

  void Frames(int n) {
    g.Frames(n);
    frame += n;
    quarter += n;
    g.SetNow(g.Now() + quarter / 4);  // the wall clock goes on with the game
    quarter %= 4;
  }
  // The chest starts in the frame, before the clock moves on.
  void Reload(Model& m) {
    const std::int64_t now = g.Now();
    g.Load();
    Frames(1);
    m.Started(now, frame);
  }
  void Check(const Model& m, const std::string& step) {
    SCOPED_TRACE(step);
    GenericResourceHandler* chest = g.Chest();
    ASSERT_NE(chest, nullptr);
    const bool full = m.Full(frame);
    EXPECT_EQ(chest->gameObject().tag(), full ? "DeadEnemyWithLoot" : "Chest");
    EXPECT_EQ(GenericChestWorld::Shown(*chest), !full);
    EXPECT_EQ(chest->chestCurrentTimer, m.Timer(frame));
    if (!full) {
      EXPECT_EQ(GenericChestWorld::Text(chest->chestTimerText), GenericResourceHandler::ConvertTime(m.Timer(frame)));
    }
    EXPECT_EQ(GenericChestWorld::Items(*chest), std::vector<int>{m.item});
    const auto rows = g.Rows(kKey);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->open_time, m.openTime);
    EXPECT_EQ(rows[0]->item_id, m.item);
  }
};

TEST_P(GenericChestProperty, TagCountdownAndStoredRowFollowTheStoredOpenTime) {
  std::mt19937 rng(GetParam());
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  g.Boot();
  g.Write({{.prizes = kPrizes}});
  Model m;
  // The first start stores its drawn prize as full from now.
  const std::int64_t now = g.Now();
  g.Load();
  Frames(1);
  {
    const auto rows = g.Rows(kKey);
    ASSERT_EQ(rows.size(), 1u);
    m.openTime = rows[0]->open_time;
    m.item = rows[0]->item_id;
    EXPECT_EQ(m.openTime, now);
    m.Started(now, frame);
  }
  Check(m, "first start");

  int searches = 0, reloads = 0;
  for (int step = 0; step < 120; ++step) {
    std::string what;
    switch (pick(0, 5)) {
      case 0:
      case 1:
        what = "frames";
        Frames(pick(1, 160));
        break;
      case 2: {
        what = "clock jump";
        // Mostly small; now and then an hour ahead or ten minutes back.
        g.SetNow(g.Now() + (pick(0, 3) == 0 ? pick(-600, 4000) : pick(-60, 60)));
        break;
      }
      case 3: {
        GenericResourceHandler* chest = g.Chest();
        if (!m.Full(frame)) {
          what = "no search while refilling";
          break;
        }
        // Takes all, some or none of the loot; what was left may include a money entry.
        what = "search";
        LootList left = NewLootList();
        for (const auto& row : *chest->lootDrop)
          if (pick(0, 1)) left->push_back(row);
        if (pick(0, 2) == 0) left->push_back(combat_test::Loot({{0, 25}})->front());
        g.End(*chest, left);
        ++searches;
        ASSERT_EQ(chest->lootDrop->size(), 1u);
        m.item = chest->lootDrop->front()->item_id;  // a fresh draw
        EXPECT_NE(std::find(kPrizes.begin(), kPrizes.end(), m.item), kPrizes.end());
        m.openTime = ChestRules::RefillTime(g.Now(), 30);
        m.counting = true;
        m.reload = 30;
        m.startFrame = frame;
        break;
      }
      default:
        what = "reload";
        Reload(m);
        ++reloads;
        break;
    }
    Check(m, "step " + std::to_string(step) + ": " + what);
    if (HasFatalFailure()) return;
  }
  EXPECT_GE(searches, 4);
  EXPECT_GE(reloads, 4);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GenericChestProperty, ::testing::Values(1u, 2u, 3u, 7u, 19u, 2026u));

}  // namespace

// Chests and trees: the start from the stored refill time, the lid, the search's end with its
// refill and countdown, the felled tree, and what a chest does with broken content or rows.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>
#include <optional>

#include "engine/core/Log.hpp"
#include "tests/support/combat/ChestWorld.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace {

using combat_test::ChestContent;
using combat_test::ChestWorld;
using Type = BaseCharacterManager::ChestType;
using Status = BaseCharacterManager::ChestStatus;

class Chests : public ::testing::Test {
 protected:
  engine::LogCapture log;
  ChestWorld cw;

  // Seconds of play until the chest is tagged "Enemy" (-1: not within `limit`), checking the
  // label shows each whole second left on the way.
  int SecondsUntilReady(CharacterManager* c, int limit) {
    for (int s = 0; s <= limit; ++s) {
      if (c->gameObject().CompareTag("Enemy")) return s;
      EXPECT_EQ(c->gameObject().tag(), "Chest");
      EXPECT_TRUE(ChestWorld::TimerShown(c));
      cw.Seconds(1);
    }
    return -1;
  }
};

// Emptied at T (stored open_time T + 30), started again at T + d.
TEST_F(Chests, TheStartFollowsTheStoredRefillTime) {
  struct Case {
    int d;
    bool ready;
    const char* label;  // shown right after the start
    int readyAfter;     // seconds of play until "Enemy"
  } cases[] = {
      {10, false, "19", 20}, {29, false, "0", 1}, {30, true, "", 0}, {31, true, "", 0}, {500, true, "", 0},
  };
  const std::int64_t T = cw.Now();
  int id = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "T + " << c.d);
    ++id;
    cw.Store(id, T + 30, 5);
    cw.Clock().SetNow(T + c.d);
    ChestContent content;
    content.characterID = id;
    CharacterManager* chest = cw.AddChest(content);
    cw.Ready();
    EXPECT_EQ(chest->chestStatus, Status::Closed);
    EXPECT_EQ(ChestWorld::Items(chest->lootDrop), std::vector<int>{5});
    EXPECT_EQ(chest->gameObject().tag(), c.ready ? "Enemy" : "Chest");
    EXPECT_EQ(ChestWorld::TimerShown(chest), !c.ready);
    EXPECT_EQ(ChestWorld::Label(chest), c.label);
    EXPECT_EQ(SecondsUntilReady(chest, 40), c.readyAfter);
    EXPECT_FALSE(ChestWorld::TimerShown(chest));
    EXPECT_EQ(cw.Stored(id)->open_time, T + 30);  // a start never moves the refill time
    cw.engine().Destroy(&chest->gameObject());
    cw.w.Frames(1, ChestWorld::kFrame);
  }
}

// The countdown: R-1 .. 0 at one-second steps from at once, ready R seconds later.
TEST_F(Chests, ACountdownShowsEachSecondLeft) {
  const std::int64_t T = cw.Now();
  cw.Store(7, T + 3, 5);
  CharacterManager* chest = cw.AddChest({});
  cw.Ready();
  std::vector<std::string> shown{ChestWorld::Label(chest)};
  for (int frame = 1; frame <= 16; ++frame) {
    cw.w.Frames(1, ChestWorld::kFrame);
    if (frame % 4 == 3 && frame < 12) { EXPECT_EQ(chest->gameObject().tag(), "Chest") << frame; }  // not a frame early
    if (frame % 4 == 0) shown.push_back(chest->gameObject().CompareTag("Enemy") ? "ready" : ChestWorld::Label(chest));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0", "ready", "ready"}));
}

TEST_F(Chests, AFirstVisitStoresNowAndTheDrawnPrizeALaterVisitShowsIt) {
  const std::int64_t now = cw.Now();
  CharacterManager* first = cw.AddChest({});
  cw.Ready();
  ASSERT_EQ(first->lootDrop->size(), 1u);
  const int prize = (*first->lootDrop)[0]->item_id;
  EXPECT_TRUE(prize == 5 || prize == 7 || prize == 9) << prize;
  EXPECT_EQ((*first->lootDrop)[0]->placement, 0);
  EXPECT_EQ((*first->lootDrop)[0]->count, "1");
  ASSERT_TRUE(cw.Stored(7));
  EXPECT_EQ(cw.Stored(7)->open_time, now);
  EXPECT_EQ(cw.Stored(7)->item_id, prize);
  EXPECT_EQ(first->gameObject().tag(), "Enemy");
  EXPECT_FALSE(ChestWorld::TimerShown(first));

  cw.engine().Destroy(&first->gameObject());
  cw.Seconds(5);
  for (int visit = 0; visit < 5; ++visit) {
    CharacterManager* again = cw.AddChest({});
    cw.Ready();
    EXPECT_EQ(ChestWorld::Items(again->lootDrop), std::vector<int>{prize});
    EXPECT_EQ(again->gameObject().tag(), "Enemy");
    cw.engine().Destroy(&again->gameObject());
    cw.w.Frames(1, ChestWorld::kFrame);
  }
  EXPECT_EQ(cw.Stored(7)->open_time, now);
  EXPECT_EQ(cw.StoredCount(), 1u);
}

TEST_F(Chests, AChestWithoutIdStoresNothingAndIsAlwaysReady) {
  ChestContent content;
  content.characterID = 0;
  std::set<int> prizes;
  for (int visit = 0; visit < 12; ++visit) {
    CharacterManager* chest = cw.AddChest(content);
    cw.Ready();
    ASSERT_EQ(chest->lootDrop->size(), 1u);
    prizes.insert((*chest->lootDrop)[0]->item_id);
    EXPECT_EQ(chest->gameObject().tag(), "Enemy");
    cw.Open(chest);
    cw.EndSearch(chest, combat_test::Loot({}));
    EXPECT_EQ(chest->gameObject().tag(), "Chest");  // the countdown runs, kept nowhere
    cw.engine().Destroy(&chest->gameObject());
    cw.w.Frames(1, ChestWorld::kFrame);
  }
  EXPECT_GT(prizes.size(), 1u);  // drawn afresh on every visit
  EXPECT_EQ(cw.StoredCount(), 0u);
}

// The game's start signal, heard on the bus or handed over by the spawner, starts a chest once.
TEST_F(Chests, TheGameStartStartsAChestOnce) {
  CharacterManager* chest = cw.AddChest({});
  EXPECT_EQ(cw.StoredCount(), 0u);
  EXPECT_TRUE(chest->lootDrop->empty());
  cw.Ready();
  auto ready = std::make_shared<HeroEvent>();
  ready->status = HeroEvent::Status::Ready;
  chest->OnGameStarted(ready);
  cw.Ready();
  EXPECT_TRUE(chest->isGameStarted);
  EXPECT_EQ(chest->lootDrop->size(), 1u);  // one prize, not three
  EXPECT_EQ(cw.StoredCount(), 1u);
}

TEST_F(Chests, OpeningPlaysTheLidForwardAndMakesItSearchable) {
  struct Case {
    Type type;
    const char* state;
  } cases[] = {{Type::Wood, "Wood"}, {Type::Metal, "Metal"}, {Type::Safe, "Safe"}};
  int id = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    ChestContent content;
    content.type = c.type;
    content.characterID = ++id;
    CharacterManager* chest = cw.AddChest(content);
    cw.Ready();
    cw.w.Frames(1, ChestWorld::kFrame);  // past the creation's playback unsync
    EXPECT_EQ(chest->animator->currentStateName(0), "Closed");
    cw.Open(chest);
    EXPECT_FALSE(chest->isActive);
    EXPECT_EQ(chest->chestStatus, Status::Opened);
    EXPECT_EQ(chest->gameObject().tag(), "DeadEnemyWithLoot");
    EXPECT_TRUE(chest->gameObject().GetComponent<engine::Outline>()->highlighted);
    EXPECT_FLOAT_EQ(chest->animator->GetFloat("SpeedMultiplier"), 1.0f);
    cw.w.Frames(1, ChestWorld::kFrame);
    const auto info = chest->animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortName, c.state);
    EXPECT_NEAR(info.normalizedTime, 0.25, 1e-6);  // from its start
    cw.engine().Destroy(&chest->gameObject());
    cw.w.Frames(1, ChestWorld::kFrame);
  }
}

// Only a search that leaves nothing refills; what is left keeps the chest open with it.
TEST_F(Chests, APartialTakeKeepsItOpenTheRefillComesWhenEmpty) {
  ChestContent content;
  content.loot = combat_test::Loot({{12, 0}, {0, 40}});  // the content's own loot beside the prize
  CharacterManager* chest = cw.AddChest(content);
  cw.Ready();
  const int first = (*chest->lootDrop)[2]->item_id;
  const std::int64_t opened = cw.Now();
  cw.Seconds(1);
  cw.Open(chest);

  LootList left = combat_test::Loot({{first, 0}});
  cw.EndSearch(chest, left);
  EXPECT_EQ(chest->lootDrop.get(), left.get());
  EXPECT_EQ(chest->chestStatus, Status::Opened);
  EXPECT_EQ(chest->gameObject().tag(), "DeadEnemyWithLoot");
  EXPECT_FALSE(chest->isActive);
  EXPECT_EQ(cw.Stored(7)->open_time, opened);  // no refill yet

  cw.Seconds(4);
  const std::int64_t emptied = cw.Now();
  LootList none = combat_test::Loot({});
  cw.EndSearch(chest, none);
  EXPECT_TRUE(none->empty());  // the search's list is left alone
  ASSERT_EQ(chest->lootDrop->size(), 1u);
  const int prize = (*chest->lootDrop)[0]->item_id;
  EXPECT_EQ(cw.Stored(7)->open_time, emptied + 30);
  EXPECT_EQ(cw.Stored(7)->item_id, prize);
  EXPECT_EQ(chest->chestStatus, Status::Closed);
  EXPECT_EQ(chest->gameObject().tag(), "Chest");
  EXPECT_FALSE(chest->gameObject().GetComponent<engine::Outline>()->highlighted);
  EXPECT_TRUE(chest->isActive);
  EXPECT_FLOAT_EQ(chest->hp, 30.0f);
  EXPECT_EQ(chest->chestCurrentTimer, 29);
  EXPECT_EQ(ChestWorld::Label(chest), "29");
  EXPECT_EQ(SecondsUntilReady(chest, 40), 30);
  EXPECT_EQ(chest->chestCurrentTimer, 0);

  cw.Open(chest);  // ready again: opens as before
  EXPECT_EQ(chest->gameObject().tag(), "DeadEnemyWithLoot");
  EXPECT_EQ(ChestWorld::Items(chest->lootDrop), std::vector<int>{prize});
}

TEST_F(Chests, TheClosingLidPlaysBackwardFromTheEnd) {
  CharacterManager* chest = cw.AddChest({});
  cw.Ready();
  cw.Open(chest);
  cw.Seconds(2);  // the lid has opened fully
  EXPECT_NEAR(chest->animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0, 1e-6);
  cw.EndSearch(chest, combat_test::Loot({}));
  EXPECT_FLOAT_EQ(chest->animator->GetFloat("SpeedMultiplier"), -1.0f);
  std::vector<double> times;
  for (int i = 0; i < 5; ++i) {
    cw.w.Frames(1, ChestWorld::kFrame);
    const auto info = chest->animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortName, "Wood");
    times.push_back(info.normalizedTime);
  }
  ASSERT_EQ(times.size(), 5u);
  EXPECT_NEAR(times[0], 0.75, 1e-6);
  EXPECT_NEAR(times[1], 0.5, 1e-6);
  EXPECT_NEAR(times[3], 0.0, 1e-6);
  EXPECT_NEAR(times[4], 0.0, 1e-6);  // shut, and stays shut
}

TEST_F(Chests, AFelledTreeCountsOneWoodAndFreezesFiveSecondsLater) {
  ChestContent content;
  content.type = Type::Tree;
  content.timer = false;
  content.characterID = 0;
  CharacterManager* tree = cw.AddChest(content);
  tree->gameObject().SetTag("Tree");
  tree->characterID = 31;  // even with an id a tree stores nothing
  cw.Ready();
  ASSERT_EQ(tree->lootDrop->size(), 1u);
  const int prize = (*tree->lootDrop)[0]->item_id;
  EXPECT_EQ(cw.StoredCount(), 0u);
  EXPECT_EQ(tree->gameObject().tag(), "Tree");
  EXPECT_TRUE(tree->rb->isKinematic);

  cw.w.hero.clear();
  cw.Open(tree);
  EXPECT_FALSE(tree->rb->isKinematic);  // it falls
  for (int i = 0; i < 3; ++i) {  // more hits on the fallen tree
    tree->hp -= 15.0f;
    cw.w.Frames(1, ChestWorld::kFrame);
  }
  ASSERT_EQ(cw.w.Count(HeroEvent::Status::GetWood), 1);
  for (const auto& e : cw.w.hero)
    if (e->status == HeroEvent::Status::GetWood) { EXPECT_EQ(e->value, 1); }
  EXPECT_EQ(tree->chestStatus, Status::Closed);
  EXPECT_EQ(tree->gameObject().tag(), "Tree");
  EXPECT_FALSE(tree->gameObject().GetComponent<engine::Outline>()->highlighted);

  cw.w.Frames(16, ChestWorld::kFrame);  // 4.75 s after the felling
  EXPECT_TRUE(tree->coll->enabled());
  EXPECT_FALSE(tree->rb->isKinematic);
  cw.w.Frames(1, ChestWorld::kFrame);
  EXPECT_FALSE(tree->coll->enabled());
  EXPECT_TRUE(tree->coll->isTrigger);
  EXPECT_TRUE(tree->rb->isKinematic);
  EXPECT_EQ(ChestWorld::Items(tree->lootDrop), std::vector<int>{prize});
  EXPECT_EQ(cw.StoredCount(), 0u);
  EXPECT_EQ(cw.w.Count(HeroEvent::Status::GetWood), 1);
}

// Prizes and stored rows: only items with a static row are drawn, stored or given.
TEST_F(Chests, PrizesWithoutAnItemRowAreNeitherDrawnStoredNorGiven) {
  struct Case {
    const char* name;
    std::vector<int> prizes;
    std::optional<int> storedItem;  // a row from an earlier visit
    std::vector<int> loot;          // after the start
    int storedAfter;                // the row's item after the start
    std::size_t warnings;
  } cases[] = {
      {"an unknown prize among known", {404, 5}, std::nullopt, {5}, 5, 1},
      {"only unknown prizes", {404, 405}, std::nullopt, {}, 0, 1},
      {"no prizes", {}, std::nullopt, {}, 0, 0},
      {"a stored unknown item", {5}, 404, {}, 404, 1},
      {"a stored item 0", {5}, 0, {}, 0, 0},
      {"a stored negative item", {5}, -3, {}, -3, 0},
      {"a stored known item", {5}, 9, {9}, 9, 0},
  };
  int id = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++id;
    if (c.storedItem) cw.Store(id, cw.Now() - 100, *c.storedItem);
    const int visits = c.storedItem ? 1 : 8;  // draws enough to meet an unknown prize
    for (int visit = 0; visit < visits; ++visit) {
      log.Clear();
      ChestContent content;
      content.characterID = visit == 0 ? id : 0;
      content.prizes = c.prizes;
      CharacterManager* chest = cw.AddChest(content);
      cw.Ready();
      EXPECT_EQ(ChestWorld::Items(chest->lootDrop), c.loot);
      EXPECT_EQ(log.Count("has no item row") + log.Count("without an item row"), c.warnings);
      EXPECT_EQ(chest->gameObject().tag(), "Enemy");
      if (visit == 0) { EXPECT_EQ(cw.Stored(id)->item_id, c.storedAfter); }
      cw.engine().Destroy(&chest->gameObject());
      cw.w.Frames(1, ChestWorld::kFrame);
    }
  }
}

// A refill with nothing to draw stores item 0, gives nothing, and counts down as any other.
TEST_F(Chests, ARefillWithNothingToDrawStoresItemZero) {
  ChestContent content;
  content.prizes = {};
  CharacterManager* chest = cw.AddChest(content);
  cw.Ready();
  cw.Open(chest);
  EXPECT_EQ(chest->gameObject().tag(), "DeadEnemyWithLoot");  // opens, empty
  cw.EndSearch(chest, combat_test::Loot({}));
  EXPECT_TRUE(chest->lootDrop->empty());
  EXPECT_EQ(cw.Stored(7)->item_id, 0);
  EXPECT_EQ(cw.Stored(7)->open_time, cw.Now() + 30);
  EXPECT_EQ(SecondsUntilReady(chest, 40), 30);
}

// A row gone from the file since the start (a cleared store) is made again at the refill, so
// the refill time is not lost.
TEST_F(Chests, ARefillMakesAGoneRowAgain) {
  CharacterManager* chest = cw.AddChest({});
  cw.Ready();
  cw.w.Progress().DeleteRowData<ChestWorld::Row>(7);
  ASSERT_FALSE(cw.Stored(7));
  cw.Open(chest);
  cw.EndSearch(chest, combat_test::Loot({}));
  ASSERT_TRUE(cw.Stored(7));
  EXPECT_EQ(cw.Stored(7)->open_time, cw.Now() + 30);
  EXPECT_EQ(cw.Stored(7)->item_id, (*chest->lootDrop)[0]->item_id);
}

// Without its timer or the timer's label a chest shows nothing; the countdown and tags go on.
TEST_F(Chests, AMissingTimerOrLabelOnlySkipsTheDisplay) {
  struct Case {
    const char* name;
    bool timer, label;
  } cases[] = {{"no timer", false, false}, {"no label", true, false}};
  int id = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++id;
    cw.Store(id, cw.Now() + 3, 5);
    ChestContent content;
    content.characterID = id;
    content.timer = c.timer;
    content.label = c.label;
    CharacterManager* chest = cw.AddChest(content);
    cw.Ready();
    EXPECT_EQ(chest->chestTimer.Get() != nullptr, c.timer);
    EXPECT_EQ(chest->chestTimerText.Get(), nullptr);
    EXPECT_EQ(chest->gameObject().tag(), "Chest");
    EXPECT_EQ(chest->chestCurrentTimer, 2);
    cw.Seconds(3);
    EXPECT_EQ(chest->gameObject().tag(), "Enemy");
    cw.Open(chest);
    cw.EndSearch(chest, combat_test::Loot({}));
    EXPECT_EQ(chest->gameObject().tag(), "Chest");
    cw.Seconds(30);
    EXPECT_EQ(chest->gameObject().tag(), "Enemy");
    if (c.timer) { EXPECT_FALSE(ChestWorld::TimerShown(chest)); }
    cw.engine().Destroy(&chest->gameObject());
    cw.w.Frames(1, ChestWorld::kFrame);
  }
}

// The countdown outlives the game: a store opened again holds the refill time, and a chest
// started on it goes on counting from what is left.
TEST(ChestStore, AReopenedStoreFindsTheCountdownGoingOn) {
  engine::test::TempDir keep;
  const std::string saved = keep.File("progress.db");
  std::int64_t emptied = 0;
  int prize = 0;
  {
    ChestWorld first;
    CharacterManager* chest = first.AddChest({});
    first.Ready();
    first.Open(chest);
    emptied = first.Now();
    first.EndSearch(chest, combat_test::Loot({}));
    prize = (*chest->lootDrop)[0]->item_id;
    first.Seconds(4);
    EXPECT_EQ(ChestWorld::Label(chest), "25");
    SQLite::Database db(first.w.pw.world.ProgressFile(), SQLite::OPEN_READONLY);
    db.backup(saved.c_str(), SQLite::Database::Save);
  }
  ChestWorld second(false);
  std::filesystem::copy_file(saved, second.w.pw.world.ProgressFile(), std::filesystem::copy_options::overwrite_existing);
  second.Boot();
  second.Clock().SetNow(emptied + 12);
  ASSERT_TRUE(second.Stored(7));
  EXPECT_EQ(second.Stored(7)->open_time, emptied + 30);
  EXPECT_EQ(second.Stored(7)->item_id, prize);
  CharacterManager* chest = second.AddChest({});
  second.Ready();
  EXPECT_EQ(chest->gameObject().tag(), "Chest");
  EXPECT_EQ(ChestWorld::Items(chest->lootDrop), std::vector<int>{prize});
  EXPECT_EQ(ChestWorld::Label(chest), "17");  // 18 left: the first step shows 17
  second.Seconds(17);
  EXPECT_EQ(chest->gameObject().tag(), "Chest");
  second.Seconds(1);
  EXPECT_EQ(chest->gameObject().tag(), "Enemy");
}

}  // namespace

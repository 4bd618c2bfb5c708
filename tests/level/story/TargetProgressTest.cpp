// The checks on the director's rows: every matching kill target counts a death, one find target
// per pickup, the level change, places per scene; rows are stored before their completion is
// announced, and a row that a chain completed meanwhile is skipped at its turn.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "tests/support/level/StoryWorld.hpp"

namespace level_test {
namespace {

using Lines = std::vector<std::string>;

int StoredCompleted(StoryWorld& w, int rowId) {
  SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READONLY);
  SQLite::Statement q(db, "SELECT completed FROM Targets WHERE id = ?");
  q.bind(1, rowId);
  return q.executeStep() ? q.getColumn(0).getInt() : -1;
}

TEST(TargetProgress, EveryOpenKillTargetListingTheTypeCountsTheSameDeath) {
  StoryWorld w;
  w.world.EditDictionary(TargetSql({.id = 100, .type = 2, .enemyType = "[5]", .enemyNumber = 3}) +
                         TargetSql({.id = 101, .type = 2, .enemyType = "[5, 7]", .enemyNumber = 3}) +
                         TargetSql({.id = 102, .type = 2, .enemyType = "[7]", .enemyNumber = 3}));
  w.Start();
  auto a = w.GiveTarget(100), b = w.GiveTarget(101), c = w.GiveTarget(102);
  w.Kill(7);
  w.Kill(5);
  w.Kill(5);
  a = w.TargetRow(100);
  b = w.TargetRow(101);
  c = w.TargetRow(102);
  EXPECT_EQ(a->enemies_id, "[5]");
  EXPECT_EQ(a->enemies_number, "[2]");
  EXPECT_EQ(a->enemies_total, 2);
  EXPECT_EQ(b->enemies_id, "[7,5]");
  EXPECT_EQ(b->enemies_number, "[1,2]");
  EXPECT_EQ(b->enemies_total, 3);
  EXPECT_EQ(b->completed, 1);
  EXPECT_EQ(c->enemies_total, 1);
  EXPECT_EQ(w.log, (Lines{"TargetEvent Completed 101"}));
  EXPECT_EQ(StoredCompleted(w, b->id), 1);
  w.Kill(0);  // no type: nothing
  EXPECT_EQ(w.TargetRow(100)->enemies_total, 2);
}

TEST(TargetProgress, TheRowIsStoredBeforeItsCompletionIsAnnounced) {
  StoryWorld w;
  w.world.EditDictionary(TargetSql({.id = 100, .type = 41, .itemNumber = 100}));
  w.Start();
  const int id = w.GiveTarget(100)->id;
  int storedAtAnnounce = -2;
  w.onSend = [&](const std::string& line) {
    if (line == "TargetEvent Completed 100") storedAtAnnounce = StoredCompleted(w, id);
  };
  w.Hero(HeroEvent::Status::GetMoney, 150);
  EXPECT_EQ(storedAtAnnounce, 1);
  EXPECT_EQ(w.TargetRow(100)->item_number, 150);
}

// Completing A switches to a step whose popup request makes the task window unlock B: B is then
// done before its turn in the same kill's walk and must not count the death or complete twice.
TEST(TargetProgress, ARowCompletedByAnEarlierChainIsSkippedAtItsTurn) {
  StoryWorld w;
  w.world.EditDictionary(TargetSql({.id = 100, .type = 2, .nextMain = 60, .enemyType = "[5]", .enemyNumber = 1}) +
                         TargetSql({.id = 101, .type = 2, .enemyType = "[5]", .enemyNumber = 1}) +
                         StepSql("MainScenario", 60, 0, 1));
  w.Start();
  w.GiveTarget(100);
  const int b = w.GiveTarget(101)->id;
  w.onSend = [&](const std::string& line) {
    if (line == "PopupEvent Request 1") w.Prize(PrizeEvent::Phase::Unlocked, b, 101);
  };
  w.Kill(5);
  EXPECT_EQ(w.Count("TargetEvent Completed 100"), 1);
  EXPECT_EQ(w.Count("TargetEvent Completed 101"), 1);
  EXPECT_EQ(w.TargetRow(101)->enemies_total, 0);  // done by the window, not by this death
}

TEST(TargetProgress, OnlyTheFirstOpenFindTargetOfTheItemAdvances) {
  StoryWorld w;
  w.world.EditDictionary(TargetSql({.id = 100, .type = 31, .itemId = 21, .itemNumber = 2}) +
                         TargetSql({.id = 101, .type = 31, .itemId = 21, .itemNumber = 2}));
  w.Start();
  w.GiveTarget(100);
  w.GiveTarget(101);
  w.Hero(HeroEvent::Status::GetItem, 21);
  EXPECT_EQ(w.TargetRow(100)->item_number, 1);
  EXPECT_EQ(w.TargetRow(101)->item_number, 0);
  w.Hero(HeroEvent::Status::GetItem, 21);  // the first completes
  w.Hero(HeroEvent::Status::GetItem, 21);  // now the second moves
  EXPECT_EQ(w.TargetRow(100)->completed, 1);
  EXPECT_EQ(w.TargetRow(101)->item_number, 1);
  EXPECT_EQ(w.Count("TargetEvent Completed 100"), 1);
}

TEST(TargetProgress, MoneyLevelWoodAndBuildingsMoveEveryOpenTargetOfTheirKind) {
  StoryWorld w;
  w.world.EditDictionary(TargetSql({.id = 100, .type = 41, .itemNumber = 500}) +
                         TargetSql({.id = 101, .type = 41, .itemNumber = 500}) +
                         TargetSql({.id = 102, .type = 42, .itemNumber = 900}) +
                         TargetSql({.id = 103, .type = 51, .itemNumber = 2}) +
                         TargetSql({.id = 104, .type = 6, .itemId = 4}));
  w.Start();
  for (int id = 100; id <= 104; ++id) w.GiveTarget(id);
  w.Hero(HeroEvent::Status::GetMoney, -40);
  w.Hero(HeroEvent::Status::GetMoney, 250);
  w.Hero(HeroEvent::Status::GetLevel, 4);
  w.Hero(HeroEvent::Status::GetWood, 1);
  w.Hero(HeroEvent::Status::RestoreBuilding, 60, 0, 4);
  w.Hero(HeroEvent::Status::RestoreBuilding, 60, 0, 3);  // another building
  EXPECT_EQ(w.TargetRow(100)->item_number, 250);
  EXPECT_EQ(w.TargetRow(101)->item_number, 250);
  EXPECT_EQ(w.TargetRow(102)->item_number, 4);
  EXPECT_EQ(w.TargetRow(102)->completed, 1);
  EXPECT_EQ(w.TargetRow(103)->item_number, 1);
  EXPECT_EQ(w.TargetRow(104)->item_number, 60);
  EXPECT_EQ(w.log, (Lines{"TargetEvent Completed 102"}));
  // Died, GetGold and RaidEnded are not the story's.
  w.Hero(HeroEvent::Status::GetGold, 250);
  w.Hero(HeroEvent::Status::RaidEnded, 250);
  EXPECT_EQ(w.TargetRow(100)->item_number, 250);
}

TEST(TargetProgress, OneEntryCompletesOnePlaceTargetOfTheActiveScene) {
  StoryWorld w;
  w.world.EditDictionary(TargetSql({.id = 100, .type = 1, .finishZone = 3}) +
                         TargetSql({.id = 101, .type = 12, .finishZone = 3}) +
                         TargetSql({.id = 102, .type = 11, .finishZone = 3, .location = "Base"}));
  w.Start();
  for (int id = 100; id <= 102; ++id) w.GiveTarget(id);
  w.Reached(3);
  EXPECT_EQ(w.log, (Lines{"TargetEvent Completed 100"}));
  w.Reached(3);
  EXPECT_EQ(w.TargetRow(101)->completed, 1);
  w.Reached(3);  // the third is Base's
  EXPECT_EQ(w.TargetRow(102)->completed, 0);
  EXPECT_EQ(w.log.size(), 2u);
  w.Reached(0);
  EXPECT_EQ(w.log.size(), 2u);
}

}  // namespace
}  // namespace level_test

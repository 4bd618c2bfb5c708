// Entering a story zone (its popup once or every time, its first target, deliveries, the task
// window) and the two prize steps of the task window.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "engine/core/Log.hpp"
#include "foundation/scenes/WindowRouter.hpp"
#include "tests/support/level/StoryWorld.hpp"

namespace level_test {
namespace {

using Lines = std::vector<std::string>;

// Records the character names for which the task window is asked to open; the other windows do
// nothing. It is a Behaviour as well, so it can sit on an engine object as a component, and the
// story is never handed a pointer to it.
class TaskWindowRouter : public engine::Behaviour, public IWindowRouter {
 public:
  std::vector<std::string> opened;
  void showDailyRewardWindow() override {}
  void ShowSpecialWindow(int, int, int, std::int64_t, double, double, int) override {}
  void ShowLevelUpWindow() override {}
  // Reports no open window at any time, even after an opening was recorded.
  bool CheckOpened() override { return false; }
  void showCharTasksWindow(const std::string& charName) override { opened.push_back(charName); }
};

// Call it in tests that look at the task window; the others run without a router. The component
// sits on the engine's object, and the pointer is there to read the recorded names.
TaskWindowRouter* AddWindows(StoryWorld& w) {
  return w.world.engine.CreateObject("Windows")->AddComponent<TaskWindowRouter>();
}

TEST(StoryZone, APopupOnceUnlessTheZoneRepeats) {
  StoryWorld w;
  w.world.EditDictionary(ZoneSql(40, 13, 0, "0", "") + ZoneSql(41, 16, 1, "0", ""));
  w.Start();
  w.Zone(40, 1);
  w.Zone(41, 1);
  EXPECT_EQ(w.log, (Lines{"PopupEvent Request 13", "PopupEvent Request 16"}));
  // The test records the showings itself between the two visits. After that zone 40, which does
  // not repeat, stays quiet, while zone 41 requests its popup again.
  w.CountPopupShown(13);
  w.CountPopupShown(16);
  w.log.clear();
  w.Zone(40, 1);
  w.Zone(41, 1);
  EXPECT_EQ(w.log, (Lines{"PopupEvent Request 16"}));
}

TEST(StoryZone, TheFirstTargetOfTheChainIsAddedOnceWithTheZonesCharacterAsSender) {
  StoryWorld w;
  // The zone's chain is 100, then 101. Entering hands out 100 alone, and 101 must not appear even
  // on later entries.
  w.world.EditDictionary(TargetSql({.id = 100, .type = 33, .finishZone = 40, .itemId = 92, .itemNumber = 1}) +
                         TargetSql({.id = 101, .type = 41, .itemNumber = 10}) + PopupSql(90, "smith") +
                         ZoneSql(40, 90, 1, "[100, 101]", "smith"));
  w.Start();
  auto* router = AddWindows(w);
  w.Zone(40);
  // The popup is requested before the target is added.
  EXPECT_EQ(w.log, (Lines{"PopupEvent Request 90", "TargetEvent New 100"}));
  ASSERT_EQ(w.Targets().size(), 1u);
  EXPECT_EQ(w.Targets()[0]->sender, "smith");
  EXPECT_EQ(router->opened, (Lines{"smith"}));
  w.log.clear();
  // The zone repeats its popup, but target 100 from smith is already there, so no second row is
  // made.
  w.Zone(40);
  EXPECT_EQ(w.log, (Lines{"PopupEvent Request 90"}));
  EXPECT_EQ(w.Targets().size(), 1u);
  // A hand-over target is never completed by entering, and the window opens on every entry,
  // also once the task is done.
  w.Prize(PrizeEvent::Phase::Unlocked, w.Targets()[0]->id, 100);
  w.Zone(40);
  EXPECT_EQ(router->opened, (Lines{"smith", "smith", "smith"}));
  // A building zone opens no task window.
  w.Zone(40, 1);
  EXPECT_EQ(router->opened.size(), 3u);
}

TEST(StoryZone, ACharacterZoneWithoutTasksOpensNoWindow) {
  StoryWorld w;
  // No popup and no chain, so entering has nothing to show until a target that finishes in this
  // zone exists.
  w.world.EditDictionary(ZoneSql(40, 0, 0, "0", "smith") +
                         TargetSql({.id = 100, .type = 33, .finishZone = 40, .itemId = 92, .itemNumber = 1}));
  w.Start();
  auto* router = AddWindows(w);
  w.Zone(40);
  EXPECT_TRUE(router->opened.empty());
  EXPECT_TRUE(w.log.empty());
  // A target finishing here, from elsewhere, becomes the zone's task.
  w.GiveTarget(100, std::string("trader"));
  w.Zone(40);
  EXPECT_EQ(router->opened, (Lines{"smith"}));
}

TEST(StoryZone, ABringToZoneTargetTakesOnePieceAndCompletes) {
  StoryWorld w;
  w.world.EditDictionary(TargetSql({.id = 100, .type = 32, .finishZone = 40, .itemId = 92, .itemNumber = 5}) +
                         ZoneSql(40, 0, 0, "0", ""));
  w.Start();
  w.GiveTarget(100);
  // Entering with nothing in the bag leaves the target open.
  w.Zone(40, 3);
  EXPECT_EQ(w.TargetRow(100)->completed, 0);
  w.GiveItem(92, "3");
  w.Zone(40, 3);
  EXPECT_EQ(w.TargetRow(100)->completed, 1);
  // One piece is enough although the target asks for 5, and just that piece is taken: 3 held
  // become 2.
  EXPECT_EQ(w.TargetRow(100)->item_number, 1);
  EXPECT_FLOAT_EQ(w.player->checkAvailableItems(92), 2.0f);
  EXPECT_EQ(w.Count("TargetEvent Completed 100"), 1);
  // The target is done by now, so another visit must not take a second piece.
  w.Zone(40, 3);
  EXPECT_FLOAT_EQ(w.player->checkAvailableItems(92), 2.0f);
}

TEST(StoryZone, AFailedDeliveryKeepsThePieceAndTheOpenTarget) {
  StoryWorld w;
  w.world.EditDictionary(TargetSql({.id = 100, .type = 32, .finishZone = 40, .itemId = 92, .itemNumber = 1}) +
                         ZoneSql(40, 0, 0, "0", ""));
  w.Start();
  w.GiveTarget(100);
  w.GiveItem(92, "1");
  {
    // The block closes this connection before the story writes to the same file. The trigger makes
    // every UPDATE on Targets fail, while the Inventory table stays writable, so a piece taken
    // before the target was stored would show up as missing.
    SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Targets BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  engine::LogCapture log;
  w.Zone(40, 3);
  EXPECT_TRUE(log.Contains("disk full"));
  // The target has to be stored before the piece is used up. When that fails, neither the
  // completion nor the use of the item is announced.
  EXPECT_FLOAT_EQ(w.player->checkAvailableItems(92), 1.0f);
  EXPECT_EQ(w.TargetRow(100)->completed, 0);
  EXPECT_EQ(w.Count("TargetEvent Completed 100"), 0);
  EXPECT_EQ(w.Count("UpdateStatusEvent ConsumeItem"), 0);
  // Reads the file as well, since the player's count in memory could be right while the stored one
  // is not.
  SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READONLY);
  EXPECT_EQ(db.execAndGet("SELECT count FROM Inventory WHERE item_id = 92").getString(), "1");
}

TEST(StoryZone, AZoneTheTablesLackStopsWithTheDataError) {
  StoryWorld w;
  w.Start();
  engine::LogCapture log;
  // The error ends up in the log and does not leave the call, and no event is sent before the
  // zone's row is read.
  w.Zone(777);
  EXPECT_TRUE(log.Contains("No row with ID 777"));
  EXPECT_TRUE(w.log.empty());
}

TEST(StoryPrize, UnlockedCompletesAndChainsOnceOnly) {
  StoryWorld w;
  w.world.EditDictionary(TargetSql({.id = 100, .type = 33, .nextMain = 2, .itemId = 92, .itemNumber = 1}));
  w.Start();
  const int id = w.GiveTarget(100)->id;
  // The event names both the progress row and the static target; the row's id comes first.
  w.Prize(PrizeEvent::Phase::Unlocked, id, 100);
  EXPECT_EQ(w.TargetRow(100)->completed, 1);
  EXPECT_EQ(w.Variable("main_scenario_id"), 2);
  EXPECT_EQ(w.Count("TargetEvent Completed 100"), 1);
  // Again for the done row: stored, but the story is not switched back to step 2 a second time.
  w.Progress().SetVariable("main_scenario_id", 5);
  w.Prize(PrizeEvent::Phase::Unlocked, id, 100);
  EXPECT_EQ(w.Variable("main_scenario_id"), 5);
  EXPECT_EQ(w.Count("TargetEvent Completed 100"), 1);
}

TEST(StoryPrize, ReceivedMarksThePrizeAndHandsOutTheNextTargetOfTheChain) {
  StoryWorld w;
  // Target 100 is listed by two zones, followed by 101 in zone 40 and by 102 in zone 41. Only zone
  // 40 may count, which also makes its smith the sender of the next target.
  w.world.EditDictionary(TargetSql({.id = 100, .type = 33}) + TargetSql({.id = 101, .type = 33}) +
                         ZoneSql(40, 0, 0, "[100, 101]", "smith") + ZoneSql(41, 0, 0, "[100, 102]", "other"));
  w.Start();
  const int first = w.GiveTarget(100, std::string("smith"))->id;
  // Unlocking completes the target and receiving marks its prize. The log is cleared in between,
  // so what follows comes from the second phase alone.
  w.Prize(PrizeEvent::Phase::Unlocked, first, 100);
  w.log.clear();
  w.Prize(PrizeEvent::Phase::Received, first, 100);
  EXPECT_EQ(w.TargetRow(100)->got_prize, 1);
  EXPECT_EQ(w.log, (Lines{"TargetEvent New 101"}));  // from the first zone listing it only
  ASSERT_TRUE(w.TargetRow(101));
  EXPECT_EQ(w.TargetRow(101)->sender, "smith");
  // The last of the chain adds nothing; a prize claimed twice changes nothing.
  const int second = w.TargetRow(101)->id;
  w.log.clear();
  w.Prize(PrizeEvent::Phase::Received, second, 101);
  EXPECT_TRUE(w.log.empty());
  {
    SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    // From here on any UPDATE on Targets would log "disk full", so a clean log proves that the
    // repeated claim stops before it writes.
    db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Targets BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  engine::LogCapture log;
  w.Prize(PrizeEvent::Phase::Received, first, 100);
  EXPECT_FALSE(log.Contains("disk full"));  // nothing was written
  EXPECT_TRUE(w.log.empty());
  // The row is looked up by its own id: 999 is reported as missing although target 100 exists.
  w.Prize(PrizeEvent::Phase::Received, 999, 100);
  EXPECT_TRUE(log.Contains("No row with ID 999"));
}

}  // namespace
}  // namespace level_test

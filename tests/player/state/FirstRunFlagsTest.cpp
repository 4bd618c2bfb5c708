// The first run is decided by more than the flag: a progress file that already holds the
// survivor (inventory rows, or "game_start_time" set) is never seeded again, whatever became of
// "game_initialized" or of the whole "Variables" table. The whole game on a file changed between
// two launches.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/FoundationTypes.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/global/Global.hpp"
#include "player/PlayerTypes.hpp"
#include "player/state/PlayerData.hpp"
#include "tests/support/engine/TempDir.hpp"
#include "tests/support/foundation/HigherLayerStandIns.hpp"

namespace {

struct Launched {
  std::size_t rows = 0;
  double gold = 0, initialized = 0, startTime = 0;
};

class FirstRunFlagsTest : public ::testing::Test {
 protected:
  engine::test::TempDir dataDir;
  engine::ScopedClock clock{std::make_shared<engine::FakeClock>(1'800'000'000, 0)};
  void SetUp() override { setenv("VALDRA_DATA_DIR", dataDir.path().c_str(), 1); }
  void TearDown() override { unsetenv("VALDRA_DATA_DIR"); }

  std::string ProgressFile() const { return (dataDir.path() / "progress.db").string(); }

  // One launch of the game: the start-up scene and a few frames, then quit.
  Launched Launch() {
    engine::Engine e;
    RegisterFoundationTypes(e.types());
    RegisterPlayerTypes(e.types());
    game_test::RegisterHigherLayerStandIns(e.types());
    e.scenes().LoadScene("Globals");
    for (int i = 0; i < 3; ++i) e.Tick(1.0f / 60.0f);
    Launched out;
    if (!G::O || !G::O->Metrics.Get() || !G::O->PlayerData.Get()) {
      ADD_FAILURE() << "the game did not start";
      return out;
    }
    DataManager& progress = *G::O->Metrics;
    out.rows = progress.GetTableData<MetricsTypes::Inventory>().size();
    out.gold = progress.GetVariable("gold_rubles").number;
    out.initialized = progress.GetVariable("game_initialized").number;
    out.startTime = progress.GetVariable("game_start_time").number;
    return out;
  }
  void Edit(const std::string& sql) {
    SQLite::Database db(ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec(sql);
  }
};

TEST_F(FirstRunFlagsTest, FileHoldingTheSurvivorIsNeverSeededAgainTable) {
  struct Case {
    const char* what;
    const char* sql;  // on the seeded file, between the launches
    bool seeds;       // the second launch seeds the starting items
    bool warned;      // ... or restores the flag with a warning
    std::size_t rows;
    double gold;
  };
  const std::vector<Case> cases{
      {"flag kept", "", false, false, 17, 50},
      {"flag row missing", "DELETE FROM Variables WHERE name = 'game_initialized';", false, true, 17, 50},
      {"flag NULL", "UPDATE Variables SET number = NULL WHERE name = 'game_initialized';", false, true, 17, 50},
      {"flag not a number", "UPDATE Variables SET number = 'yes' WHERE name = 'game_initialized';", false, true, 17, 50},
      {"flag 0", "UPDATE Variables SET number = 0 WHERE name = 'game_initialized';", false, true, 17, 50},
      {"flag 0, nothing held, start time set",
       "UPDATE Variables SET number = 0 WHERE name = 'game_initialized'; DELETE FROM Inventory;", false, true, 0, 50},
      // The currencies went with the table; the items stay single.
      {"Variables gone", "DROP TABLE Variables;", false, true, 17, 0},
      // Lost named values with an empty backpack are still a survivor, never a new game.
      {"Variables gone, backpack empty", "DROP TABLE Variables; DELETE FROM Inventory;", false, true, 0, 0},
      {"nothing of the survivor left: a new game",
       "UPDATE Variables SET number = 0 WHERE name IN ('game_initialized', 'game_start_time'); DELETE FROM Inventory;",
       true, false, 17, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(ProgressFile());
    std::filesystem::remove(ProgressFile() + "-wal");
    std::filesystem::remove(ProgressFile() + "-shm");
    const Launched first = Launch();
    ASSERT_EQ(first.rows, 17u);
    ASSERT_TRUE(std::filesystem::exists(ProgressFile()));
    Edit("UPDATE Variables SET number = 50 WHERE name = 'gold_rubles';");
    if (*c.sql) Edit(c.sql);

    engine::LogCapture log;
    const Launched second = Launch();
    EXPECT_EQ(second.rows, c.rows);
    EXPECT_EQ(second.gold, c.gold);
    EXPECT_EQ(second.initialized, 1);
    EXPECT_EQ(log.Count("NEW GAME"), c.seeds ? 1u : 0u);
    EXPECT_EQ(log.Contains("\"game_initialized\" is not set, but the progress holds the survivor"), c.warned);
    if (!c.seeds && std::string(c.what).rfind("Variables gone", 0) != 0) {
      EXPECT_EQ(second.startTime, 1'800'000'000);
    }
  }
}

}  // namespace

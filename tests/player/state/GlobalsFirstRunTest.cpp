// The bundled start-up scene seeds the survivor on the first run only, and a normal quit keeps
// the vitals changed since the last save.
#include <gtest/gtest.h>

#include <cstdlib>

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

// Launches the whole game twice on one temporary data directory and compares what each launch
// finds. Every launch builds its own engine, so only the progress file carries anything from the
// first to the second. The fixture points the game at that directory before a launch and fixes the
// clock.
class GlobalsFirstRunTest : public ::testing::Test {
 protected:
  engine::test::TempDir dataDir;
  engine::ScopedClock clock{std::make_shared<engine::FakeClock>(1'800'000'000, 0)};
  void SetUp() override { setenv("VALDRA_DATA_DIR", dataDir.path().c_str(), 1); }
  void TearDown() override { unsetenv("VALDRA_DATA_DIR"); }

  // One launch of the game: the start-up scene and a few frames, then `play`, then quit.
  template <class F>
  void Launch(F&& play) {
    // Local on purpose: leaving this function destroys the engine, which is the quit whose save
    // the next launch reads.
    engine::Engine e;
    RegisterFoundationTypes(e.types());
    RegisterPlayerTypes(e.types());
    game_test::RegisterHigherLayerStandIns(e.types());
    e.scenes().LoadScene("Globals");
    for (int i = 0; i < 3; ++i) e.Tick(1.0f / 60.0f);
    // A failed assertion only leaves this function, so `play` is skipped; `seeded` then stays 0
    // and the caller's check fails too.
    ASSERT_NE(G::O, nullptr);
    ASSERT_NE(G::O->PlayerData.Get(), nullptr);
    play(*G::O->PlayerData, *G::O->Metrics);
  }
};

TEST_F(GlobalsFirstRunTest, SeedsOnceAndAQuitKeepsTheVitals) {
  // Captured across both launches, so the second count of "NEW GAME" still being 1 proves that the
  // second launch seeded nothing.
  engine::LogCapture log;
  std::size_t seeded = 0;
  Launch([&](PlayerData& player, DataManager& progress) {
    seeded = progress.GetTableData<MetricsTypes::Inventory>().size();
    EXPECT_EQ(progress.GetVariable("gold_rubles").number, 3);
    // Nothing here saves explicitly; the 75 expected in the second launch can only come from the
    // save at quit.
    player.changeFood(-25);
  });
  EXPECT_EQ(seeded, 17u);
  EXPECT_EQ(log.Count("NEW GAME: 17 starting items, gold 3"), 1u);
  EXPECT_TRUE(log.Contains("AMMO VALUES: "));

  Launch([&](PlayerData& player, DataManager& progress) {
    EXPECT_EQ(progress.GetTableData<MetricsTypes::Inventory>().size(), seeded);
    EXPECT_FLOAT_EQ(player.food, 75);
  });
  EXPECT_EQ(log.Count("NEW GAME"), 1u);
  for (const auto& entry : log.entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

}  // namespace

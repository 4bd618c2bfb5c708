// The bundled "Globals" carries the story director: once a game scene runs, the game-started
// signal of a new game stores main step 1 and gives the player its target from the trader.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameTypes.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/global/Global.hpp"
#include "level/story/StoryManager.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace {

TEST(BootStory, TheGlobalStoryDirectorStartsANewGameAtTheFirstReady) {
  engine::test::TempDir dataDir;
  engine::ScopedClock clock{std::make_shared<engine::FakeClock>(1'800'000'000, 0)};
  setenv("VALDRA_DATA_DIR", dataDir.path().c_str(), 1);
  {
    engine::Engine e;
    RegisterGameTypes(e.types());
    e.scenes().LoadScene("Globals");
    ASSERT_NE(G::O, nullptr);
    ASSERT_NE(G::O->StoryManager.Get(), nullptr);
    for (int i = 0; i < 600 && !(e.scenes().activeScene() && e.scenes().activeScene()->name() == "Base"); ++i)
      e.Tick(1.0f / 60.0f);
    ASSERT_EQ(e.scenes().activeScene()->name(), "Base");
    DataManager& progress = *G::O->Metrics;
    if (progress.GetVariable("main_scenario_id").number == 0) {
      // The survivor's start raises it once the characters are in the scene; here it is sent.
      auto ready = std::make_shared<HeroEvent>();
      ready->status = HeroEvent::Status::Ready;
      G::O->EventsServer->Invoke(ready);
    }
    EXPECT_EQ(progress.GetVariable("main_scenario_id").number, 1);
    auto rows = progress.GetTableData<MetricsTypes::Targets>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->target_dict_id, 1);
    EXPECT_EQ(rows[0]->sender, "trader");
  }
  unsetenv("VALDRA_DATA_DIR");
}

}  // namespace

// The bundled "Globals" carries the story director: once a game scene runs, the game-started
// signal of a new game stores main step 1 and gives the player its target from the trader.
#include <gtest/gtest.h>

#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/global/Global.hpp"
#include "level/story/StoryManager.hpp"
#include "tests/support/app/BootedGame.hpp"

namespace {

TEST(BootStory, TheGlobalStoryDirectorStartsANewGameAtTheFirstReady) {
  app_test::BootedGame game;
  ASSERT_NE(G::O, nullptr);
  ASSERT_NE(G::O->StoryManager.Get(), nullptr);
  ASSERT_TRUE(game.RunUntilScene("Base"));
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

}  // namespace

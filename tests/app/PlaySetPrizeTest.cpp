// The runner's set and prize steps on the bundled game: the vitals and balance move through the
// player state, a prize reaches the bus as a claimed task prize; `show` adds world x and scale;
// `gone` passes for a missing object and fails for one that is there.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/play/PlayRunner.hpp"
#include "app/play/PlayScript.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/PrizeEvent.hpp"
#include "foundation/global/Global.hpp"
#include "player/state/PlayerData.hpp"
#include "tests/support/app/BootedGame.hpp"

namespace {

// Each case boots the game to "Base", then hands short scripts to a runner that drives the game's
// own engine and writes into a string stream. The checks look at both ends: what the script
// changed or sent inside the game, and what text it left in the report. Run answers true when the
// steps passed and false when one failed, so a case that expects a failure also looks up its
// message in the report.
constexpr float kDt = 1.0f / 60.0f;

TEST(PlaySet, MovesFoodAndGoldThroughThePlayerState) {
  app_test::BootedGame game;
  ASSERT_TRUE(game.RunUntilScene("Base"));
  std::ostringstream report;
  play::PlayRunner runner(game.e, report, kDt);
  EXPECT_TRUE(runner.Run(play::ParsePlay("set food 40\nset gold 6\n"))) << report.str();
  EXPECT_FLOAT_EQ(G::O->PlayerData->food, 40.0f);
  EXPECT_EQ(G::O->Metrics->GetVariable("gold_rubles").number, 6.0);
  // The second value is lower than the first, which tells setting from adding: a step that added 3
  // to the balance of 6 would leave 9.
  EXPECT_TRUE(runner.Run(play::ParsePlay("set gold 3\n"))) << report.str();
  EXPECT_EQ(G::O->Metrics->GetVariable("gold_rubles").number, 3.0);
}

TEST(PlayPrize, SendsOneReceivedPrize) {
  app_test::BootedGame game;
  ASSERT_TRUE(game.RunUntilScene("Base"));
  // A prize step needs a task row to claim from, so the story has to be under way before the
  // script runs.
  for (int i = 0; i < 150; ++i) game.e.Tick(app_test::kFrame);  // the first Ready starts the story
  std::vector<std::string> heard;
  int key = 0;
  const engine::Handle<engine::Object> owner(G::O);
  // Flattens each prize of an event into one string of phase, target id, dictionary target id,
  // prize type, prize id and number, so order and content are compared in one go below.
  G::O->EventsServer->AddListener<PrizeEvent>(owner, &key, [&heard](const std::shared_ptr<PrizeEvent>& e) {
    for (const auto& p : *e->prizes)
      heard.push_back(std::string(EnumName(e->phase)) + " " + std::to_string(e->targetID) + " " +
                      std::to_string(e->dictTargetID) + " " + EnumName(p.prizeType) + " " + std::to_string(p.prizeID) + " " +
                      std::to_string(p.prizeNumber));
  });
  std::ostringstream report;
  play::PlayRunner runner(game.e, report, kDt);
  // A new game's first task row is target 1's.
  EXPECT_FALSE(runner.Run(play::ParsePlay("prize 1 money 500\nprize 1 item 21 2\nprize 1 xp 10\nprize 99 money 5\n")));
  // The listener writes to `heard` by reference, and `game` is declared first and so destroyed
  // last. Left registered, the listener could write to a vector that is already gone. The owner
  // and key must be the pair it was added with.
  G::O->EventsServer->RemoveListener<PrizeEvent>(owner, &key);
  // Four steps give three entries, as the refused row 99 sends nothing. Money and xp carry id 0
  // with the amount as number; "item 21 2" becomes id 21, number 2.
  EXPECT_EQ(heard, (std::vector<std::string>{"Received 1 1 Money 0 500", "Received 1 1 Eqp 21 2", "Received 1 1 Xp 0 10"}));
  const std::string out = report.str();
  EXPECT_NE(out.find("> prize 1 money 500\n  PrizeEvent Received target 1 Money 500\n"), std::string::npos) << out;
  EXPECT_NE(out.find("> prize 1 item 21 2\n  PrizeEvent Received target 1 Eqp 21*2\n"), std::string::npos) << out;
  EXPECT_NE(out.find("> prize 99 money 5\n  ! line 4: no task row 99 to claim a prize of\n"), std::string::npos) << out;
}

TEST(PlayShow, AddsWorldXAndAScaleOtherThanOne) {
  app_test::BootedGame game;
  ASSERT_TRUE(game.RunUntilScene("Base"));
  engine::GameObject* button = game.e.Find("GUI Layer/Swap Button");
  ASSERT_NE(button, nullptr);
  std::ostringstream report;
  play::PlayRunner runner(game.e, report, kDt);
  ASSERT_TRUE(runner.Run(play::ParsePlay("show GUI Layer/Swap Button\n"))) << report.str();
  EXPECT_EQ(report.str().find(", scale "), std::string::npos) << report.str();
  button->transform().SetLocalScale(glm::vec3(1.3f));
  // Empties the report so that the next search can't match the text of the earlier step.
  report.str("");
  ASSERT_TRUE(runner.Run(play::ParsePlay("show GUI Layer/Swap Button\n"))) << report.str();
  EXPECT_NE(report.str().find(", scale 1.3"), std::string::npos) << report.str();
  // A scale that differs by axis is printed as a vector, where the uniform 1.3 above was a single
  // number.
  button->transform().SetLocalScale(glm::vec3(1.0f, 2.0f, 1.0f));
  report.str("");
  ASSERT_TRUE(runner.Run(play::ParsePlay("show GUI Layer/Swap Button\n"))) << report.str();
  EXPECT_NE(report.str().find(", scale (1, 2, 1)"), std::string::npos) << report.str();
  EXPECT_NE(report.str().find("), world x "), std::string::npos) << report.str();
}

}  // namespace

TEST(PlayGone, PassesForAMissingObjectAndFailsForOneThatIsThere) {
  app_test::BootedGame game;
  ASSERT_TRUE(game.RunUntilScene("Base"));
  std::ostringstream report;
  play::PlayRunner runner(game.e, report, kDt);
  EXPECT_TRUE(runner.Run(play::ParsePlay("gone Nowhere/At All\n"))) << report.str();
  EXPECT_NE(report.str().find("  Nowhere/At All: gone\n"), std::string::npos) << report.str();
  // Inactive objects count as there.
  EXPECT_FALSE(runner.Run(play::ParsePlay("gone GUI Layer/Swap Button\ngone Windows/InventoryWindow\n")));
  EXPECT_NE(report.str().find("! line 1: 'GUI Layer/Swap Button' is still there"), std::string::npos) << report.str();
  EXPECT_NE(report.str().find("! line 2: 'Windows/InventoryWindow' is still there"), std::string::npos) << report.str();
}

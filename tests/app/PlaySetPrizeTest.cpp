// The runner's set and prize steps on the bundled game: the vitals and balance move through the
// player state, a prize reaches the bus as a claimed task prize; `show` adds world x and scale.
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

constexpr float kDt = 1.0f / 60.0f;

TEST(PlaySet, MovesFoodAndGoldThroughThePlayerState) {
  app_test::BootedGame game;
  ASSERT_TRUE(game.RunUntilScene("Base"));
  std::ostringstream report;
  play::PlayRunner runner(game.e, report, kDt);
  EXPECT_TRUE(runner.Run(play::ParsePlay("set food 40\nset gold 6\n"))) << report.str();
  EXPECT_FLOAT_EQ(G::O->PlayerData->food, 40.0f);
  EXPECT_EQ(G::O->Metrics->GetVariable("gold_rubles").number, 6.0);
  EXPECT_TRUE(runner.Run(play::ParsePlay("set gold 3\n"))) << report.str();
  EXPECT_EQ(G::O->Metrics->GetVariable("gold_rubles").number, 3.0);
}

TEST(PlayPrize, SendsOneReceivedPrize) {
  app_test::BootedGame game;
  ASSERT_TRUE(game.RunUntilScene("Base"));
  std::vector<std::string> heard;
  int key = 0;
  const engine::Handle<engine::Object> owner(G::O);
  G::O->EventsServer->AddListener<PrizeEvent>(owner, &key, [&heard](const std::shared_ptr<PrizeEvent>& e) {
    for (const auto& p : *e->prizes)
      heard.push_back(std::string(EnumName(e->phase)) + " " + EnumName(p.prizeType) + " " + std::to_string(p.prizeID) + " " +
                      std::to_string(p.prizeNumber));
  });
  std::ostringstream report;
  play::PlayRunner runner(game.e, report, kDt);
  EXPECT_TRUE(runner.Run(play::ParsePlay("prize money 500\nprize item 21 2\nprize xp 10\n"))) << report.str();
  G::O->EventsServer->RemoveListener<PrizeEvent>(owner, &key);
  EXPECT_EQ(heard, (std::vector<std::string>{"Received Money 0 500", "Received Eqp 21 2", "Received Xp 0 10"}));
  const std::string out = report.str();
  EXPECT_NE(out.find("> prize money 500\n  PrizeEvent Received Money 500\n"), std::string::npos) << out;
  EXPECT_NE(out.find("> prize item 21 2\n  PrizeEvent Received Eqp 21*2\n"), std::string::npos) << out;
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
  report.str("");
  ASSERT_TRUE(runner.Run(play::ParsePlay("show GUI Layer/Swap Button\n"))) << report.str();
  EXPECT_NE(report.str().find(", scale 1.3"), std::string::npos) << report.str();
  button->transform().SetLocalScale(glm::vec3(1.0f, 2.0f, 1.0f));
  report.str("");
  ASSERT_TRUE(runner.Run(play::ParsePlay("show GUI Layer/Swap Button\n"))) << report.str();
  EXPECT_NE(report.str().find(", scale (1, 2, 1)"), std::string::npos) << report.str();
  EXPECT_NE(report.str().find("), world x "), std::string::npos) << report.str();
}

}  // namespace

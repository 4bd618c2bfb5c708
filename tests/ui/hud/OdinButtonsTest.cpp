// The HUD's window buttons: each asks the router on "Windows"; research waits for the base;
// production opens the first production building whose production the player has unlocked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/global/Variables.hpp"
#include "tests/support/ui/RouterWorld.hpp"
#include "ui/hud/Odin.hpp"
#include "ui/windows/GameOverWndController.hpp"

namespace {

class OdinButtons : public testing::Test {
 protected:
  ui_test::RouterWorld r;
  Odin* odin = nullptr;
  engine::GameObject* offer = nullptr;  // the game-over window's offer block

  void SetUp() override {
    r.Boot();
    r.router->researchWindow = r.Window("ResearchWindow");
    r.router->dailyRewardWindow = r.Window("DailyRewardWindow");
    engine::GameObject* gameOver = r.Window("GameOverWindow");
    gameOver->AddComponent<GameOverWndController>();
    offer = r.w.world.engine.CreateObject("OfferBlock", gameOver);
    r.router->gameoverWindow = gameOver;
    odin = r.w.world.engine.CreateObject("GUI Layer")->AddComponent<Odin>();
  }
  void Unlocked(int building, int unlocked = 1) {
    auto row = std::make_shared<MetricsTypes::Buildings>();
    row->id = building;
    row->is_built = 1;
    row->is_production_unlocked = unlocked;
    r.w.Progress().AddRowData(row);
  }
  bool Open(const engine::Handle<engine::GameObject>& window) { return window.Get()->activeSelf(); }
};

TEST_F(OdinButtons, ResearchOpensOnTheBaseAndNothingDuringARaid) {
  G::O->Variables->playerOnRaid = true;
  engine::LogCapture log;
  odin->showResearchWindow();
  EXPECT_FALSE(Open(r.router->researchWindow));
  EXPECT_TRUE(log.Contains("research is closed during a raid"));

  G::O->Variables->playerOnRaid = false;
  odin->showResearchWindow();
  EXPECT_TRUE(Open(r.router->researchWindow));
}

// The shop button asks the router for shop 1 of building type 1, its progress row unlocked; a
// type other than the shop's own (6) hands over to the production window of that building.
TEST_F(OdinButtons, TheShopButtonAsksForShopOneOfTypeOne) {
  odin->showShoppingWindow();
  EXPECT_FALSE(Open(r.router->shopWindow));
  EXPECT_TRUE(Open(r.router->productionWindow));
  EXPECT_EQ(r.Controller(r.router->productionWindow)->locationId, 1);
  EXPECT_EQ(r.Controller(r.router->productionWindow)->productionId, 1);
  bool known = false;
  auto row = r.w.Progress().GetRowData<MetricsTypes::Buildings>(1, known);
  ASSERT_TRUE(known);
  EXPECT_EQ(row->is_production_unlocked, 1);
}

TEST_F(OdinButtons, TheDailyButtonOpensTheDailyRewardWindow) {
  odin->showDailyWindow();
  EXPECT_TRUE(Open(r.router->dailyRewardWindow));
}

TEST_F(OdinButtons, TheGameOverButtonOpensTheWindowWithItsOfferByTheGoldBalance) {
  for (auto [gold, shown] : {std::pair{3, false}, std::pair{6, true}}) {
    r.w.Progress().SetVariable("gold_rubles", gold);
    odin->showGameOverWindow();
    EXPECT_TRUE(Open(r.router->gameoverWindow)) << gold;
    EXPECT_EQ(offer->activeSelf(), shown) << gold;
  }
}

TEST_F(OdinButtons, ProductionOpensTheFirstProductionBuildingUnlockedWithItsType) {
  Unlocked(6);     // the shop has no production window of its own
  Unlocked(1, 0);  // built, its production never opened
  Unlocked(2);     // the workshop, type 2
  odin->showProductionWindow();
  EXPECT_TRUE(Open(r.router->productionWindow));
  ShowInventory* production = r.Controller(r.router->productionWindow);
  EXPECT_EQ(production->locationId, 2);
  EXPECT_EQ(production->productionId, 2);
}

TEST_F(OdinButtons, ProductionTakesTheLowestUnlockedBuildingWhateverTheRowOrder) {
  Unlocked(2);
  Unlocked(1);
  odin->showProductionWindow();
  EXPECT_EQ(r.Controller(r.router->productionWindow)->locationId, 1);
}

TEST_F(OdinButtons, ProductionWithNothingUnlockedOpensNothingAndSaysSo) {
  Unlocked(6);
  engine::LogCapture log;
  odin->showProductionWindow();
  EXPECT_FALSE(Open(r.router->productionWindow));
  EXPECT_FALSE(Open(r.router->shopWindow));
  EXPECT_TRUE(log.Contains("no production building unlocked yet"));
}

// Every button but the tasks one needs "Windows": without it, one line and nothing else.
TEST(OdinButtonsWithoutWindows, EachButtonLogsAndOpensNothing) {
  const std::pair<const char*, std::function<void(Odin&)>> buttons[] = {
      {"the production button", [](Odin& o) { o.showProductionWindow(); }},
      {"the shop button", [](Odin& o) { o.showShoppingWindow(); }},
      {"the research button", [](Odin& o) { o.showResearchWindow(); }},
      {"the daily reward button", [](Odin& o) { o.showDailyWindow(); }},
      {"the game-over button", [](Odin& o) { o.showGameOverWindow(); }},
  };
  engine::Engine e;
  auto* odin = e.CreateObject("GUI Layer")->AddComponent<Odin>();
  for (const auto& [button, press] : buttons) {
    engine::LogCapture log;
    EXPECT_NO_THROW(press(*odin)) << button;
    EXPECT_EQ(log.Count(std::string("no \"Windows\" with its router, ") + button + " opens nothing"), 1u) << button;
  }
}

}  // namespace

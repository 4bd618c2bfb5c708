#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "ui/windows/SpecialWindowController.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

class WindowProcessorTest : public ::testing::Test {
 protected:
  engine::Engine e;
  engine::GameObject* windows = e.CreateObject("Windows");
  WindowProcessor* router = windows->AddComponent<WindowProcessor>();
  engine::GameObject* Window(const char* name) {
    auto* w = e.CreateObject(name, windows);
    w->SetActive(false);
    return w;
  }
};

TEST_F(WindowProcessorTest, CheckOpenedCountsTheEightMainWindowsOnly) {
  auto* shop = Window("Shop");
  auto* pickup = Window("PickupSmall");
  auto* chapter = Window("Chapter");
  router->shopWindow = shop;
  router->pickupSmallWindow = pickup;
  router->chapterWindow = chapter;
  EXPECT_FALSE(router->CheckOpened());
  pickup->SetActive(true);
  chapter->SetActive(true);
  EXPECT_FALSE(router->CheckOpened());
  shop->SetActive(true);
  EXPECT_TRUE(router->CheckOpened());
  EXPECT_EQ(WindowProcessor::Find(), router);
}

TEST_F(WindowProcessorTest, ShowOperationsOpenTheirWindowsAndHandOverTheOffer) {
  auto* daily = Window("Daily");
  auto* special = Window("Special");
  auto* controller = special->AddComponent<SpecialWindowController>();
  router->dailyRewardWindow = daily;
  router->specialWindow = special;
  router->showDailyRewardWindow();
  router->ShowSpecialWindow(1, 9, 21, 3600, 4.99, 1.99, 7);
  EXPECT_TRUE(daily->activeSelf());
  EXPECT_TRUE(special->activeSelf());
  EXPECT_EQ(controller->_specOfferId, 7);
  EXPECT_EQ(controller->items[2], 21);
  EXPECT_EQ(controller->timeLeft, 3600);
  router->ShowLevelUpWindow();  // no level-up window in this scene: nothing happens
}

TEST(WindowProcessorFind, NoWindowsObjectMeansNoRouter) {
  engine::Engine e;
  EXPECT_EQ(WindowProcessor::Find(), nullptr);
}

}  // namespace

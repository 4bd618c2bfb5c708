/*
 * Checks how the window router decides that a main window is open, how its show calls activate
 * windows, and how it is found in a scene. Each fixture test builds an engine with a "Windows"
 * object that carries the router, then hangs hidden windows on the router's fields. The tests
 * switch those windows on and read CheckOpened, or call a show operation and read the windows' own
 * state. No frames are stepped, so every result is immediate.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.hpp"
#include "ui/windows/SpecialWindowController.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

class WindowProcessorTest : public ::testing::Test {
 protected:
  engine::Engine e;
  engine::GameObject* windows = e.CreateObject("Windows");
  WindowProcessor* router = windows->AddComponent<WindowProcessor>();
  // Created hidden, since a window left active would make CheckOpened true before the test opens
  // anything. The caller still has to assign it to a router field.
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
  // Find takes no argument: it reaches the router through the "Windows" object of the current
  // engine.
  EXPECT_EQ(WindowProcessor::Find(), router);
}

// Each of the eight main windows, open alone, counts as open (harm and wear pause); each other
// window, open alone, does not. Every window of the router is set, so a main window left out
// of the check, or another one added to it, fails its row.
TEST_F(WindowProcessorTest, CheckOpenedWindowByWindowTable) {
  using Field = engine::Handle<engine::GameObject> WindowProcessor::*;
  struct Case {
    const char* name;
    Field field;
    bool main;
  };
  const std::vector<Case> cases{
      {"production", &WindowProcessor::productionWindow, true},
      {"shop", &WindowProcessor::shopWindow, true},
      {"inventory", &WindowProcessor::inventoryWindow, true},
      {"character tasks", &WindowProcessor::charTasksWindow, true},
      {"daily reward", &WindowProcessor::dailyRewardWindow, true},
      {"level-up", &WindowProcessor::levelUpWindow, true},
      {"game over", &WindowProcessor::gameoverWindow, true},
      {"special offer", &WindowProcessor::specialWindow, true},
      {"small pickup", &WindowProcessor::pickupSmallWindow, false},
      {"full pickup", &WindowProcessor::pickupFullWindow, false},
      {"chapter", &WindowProcessor::chapterWindow, false},
      {"research", &WindowProcessor::researchWindow, false},
      {"bridge restore", &WindowProcessor::BridgeRestoreWindow, false},
      {"leave base warning", &WindowProcessor::LeaveBaseWarningWindow, false},
      {"tutorial finger", &WindowProcessor::TutorialFinger, false},
      {"preview camera", &WindowProcessor::PreviewCamera, false},
  };
  // Pointers to members let one loop fill every field in the table. With all windows hidden the
  // router must report nothing open, which is the base state for each row below.
  for (const Case& c : cases) router->*c.field = Window(c.name);
  EXPECT_FALSE(router->CheckOpened());
  for (const Case& c : cases) {
    engine::GameObject* w = (router->*c.field).Get();
    w->SetActive(true);
    EXPECT_EQ(router->CheckOpened(), c.main) << c.name;
    // Hidden again before the next row; otherwise an open main window would keep CheckOpened true
    // and fail the later rows that expect false.
    w->SetActive(false);
  }
}

TEST_F(WindowProcessorTest, ShowOperationsOpenTheirWindowsAndHandOverTheOffer) {
  auto* daily = Window("Daily");
  auto* special = Window("Special");
  // This window has no children to draw into, yet the offer id must still reach the controller.
  auto* controller = special->AddComponent<SpecialWindowController>();
  router->dailyRewardWindow = daily;
  router->specialWindow = special;
  router->showDailyRewardWindow();
  router->ShowSpecialWindow(1, 9, 21, 3600, 4.99, 1.99, 7);
  EXPECT_TRUE(daily->activeSelf());
  EXPECT_TRUE(special->activeSelf());
  EXPECT_EQ(controller->_specOfferId, 7);
  router->ShowLevelUpWindow();  // no level-up window in this scene: nothing happens
}

TEST(WindowProcessorFind, NoWindowsObjectMeansNoRouter) {
  // The engine exists but holds no objects, so a null result comes from the lookup and not from a
  // lack of an engine.
  engine::Engine e;
  EXPECT_EQ(WindowProcessor::Find(), nullptr);
}

}  // namespace

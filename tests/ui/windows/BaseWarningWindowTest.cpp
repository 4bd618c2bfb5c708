// The base warning window: opened by the router for hunger or tiredness at a raid gate, its
// texts, and its one button: the shop 0.2 s after the window switched itself off, or the bed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/data/records/Metrics.hpp"
#include "tests/support/ui/SceneWindowWorld.hpp"
#include "ui/windows/LeavingBase.hpp"

namespace {

class BaseWarningTest : public ::testing::Test {
 protected:
  ui_test::SceneWindowWorld s;
  LeavingBase* window = nullptr;
  engine::TextMesh *text = nullptr, *foodText = nullptr, *energyText = nullptr;
  engine::Image* icon = nullptr;
  engine::GameObject *food = nullptr, *energy = nullptr;

  void SetUp() override {
    s.Boot();
    engine::GameObject* win = s.Window("LeaveBaseWarningWindow");
    s.r.router->LeaveBaseWarningWindow = win;
    window = win->AddComponent<LeavingBase>();
    window->iconFood = "other/food-icon";
    window->iconEnergy = "other/energy-icon";
    engine::GameObject* popup = win->Find("Popup");
    text = s.Label("Text", popup);
    icon = s.Picture("TypeIcon", popup);
    food = s.Child("FoodButton", popup);
    energy = s.Child("EnergyButton", popup);
    foodText = s.Label("FoodButtonText", food);
    energyText = s.Label("EnergyButtonText", energy);
    window->textObject = &text->gameObject();
    window->typeIcon = &icon->gameObject();
    window->buttonObjectFood = food;
    window->buttonObjectEnergy = energy;
    window->buttonTextObjectFood = &foodText->gameObject();
    window->buttonTextObjectEnergy = &energyText->gameObject();
    s.r.w.sent.Clear();
  }
  // What a raid gate sends when it refuses the survivor.
  void Refused(const std::string& type) {
    auto ev = std::make_shared<UpdateStatusEvent>();
    ev->type = type;
    G::O->EventsServer->Invoke(ev);
    s.Tick(0);
  }
  bool Open() const { return window->gameObject().activeSelf(); }
  // The shop (1, 1): building type 1 is the workshop, so the shop hands over to the production
  // view, which then shows.
  bool ShopOpen() { return s.r.router->productionWindow.Get()->activeSelf(); }
};

TEST_F(BaseWarningTest, WhatEachRefusalShowsTable) {
  const struct {
    const char* type;
    bool food;
    const char* says;
    const char* sprite;
  } cases[] = {
      {"notEnoughFoodForRaid", true, "You are too hungry to go out", "other/food-icon"},
      {"notEnoughEnergyForRaid", false, "You are too tired to go out", "other/energy-icon"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    window->gameObject().SetActive(false);
    Refused(c.type);
    ASSERT_TRUE(Open());
    EXPECT_EQ(window->isFoodWindow, c.food);
    EXPECT_EQ(text->text, c.says);
    EXPECT_EQ(icon->sprite, c.sprite);
    EXPECT_EQ(food->activeSelf(), c.food);
    EXPECT_EQ(energy->activeSelf(), !c.food);
    EXPECT_EQ(foodText->text, "To the campfire");
    EXPECT_EQ(energyText->text, "To bed");
  }
  Refused("playerOnBase");  // other types open nothing
  EXPECT_EQ(s.r.w.sent.Count("gotoBed"), 0);
}

// The campfire button closes the warning at once and opens the shop (1, 1) 0.2 s later: the
// delayed call outlives the window it was made on being switched off.
TEST_F(BaseWarningTest, TheCampfireOpensTheShopAfterTheWindowClosed) {
  Refused("notEnoughFoodForRaid");
  window->clickButton();
  EXPECT_FALSE(Open());
  EXPECT_FALSE(ShopOpen());
  s.Tick(0.15f);
  EXPECT_FALSE(ShopOpen());
  s.Tick(0.1f);
  EXPECT_TRUE(ShopOpen());
  bool exists = false;
  auto row = s.r.w.Progress().GetRowData<MetricsTypes::Buildings>(1, exists);
  ASSERT_TRUE(exists);
  EXPECT_EQ(row->is_production_unlocked, 1);
  EXPECT_EQ(s.r.w.sent.Count("gotoBed"), 0);
}

TEST_F(BaseWarningTest, TheBedSendsGotoBedOnceAndNoShop) {
  Refused("notEnoughEnergyForRaid");
  window->clickButton();
  EXPECT_FALSE(Open());
  EXPECT_EQ(s.r.w.sent.Count("gotoBed"), 1);
  s.Tick(0.5f);
  EXPECT_FALSE(ShopOpen());
}

}  // namespace

#pragma once
// The window router on each game scene's "Windows" object: show operations that open the
// scene's windows, and whether one of the eight main windows is open (which pauses harm).
#include <string>

#include "engine/core/GameObject.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "foundation/scenes/WindowRouter.hpp"

class WindowProcessor : public MegaBehavior, public IWindowRouter {
 public:
  engine::Handle<engine::GameObject> inventoryWindow;
  engine::Handle<engine::GameObject> pickupSmallWindow;
  engine::Handle<engine::GameObject> pickupFullWindow;
  engine::Handle<engine::GameObject> productionWindow;
  engine::Handle<engine::GameObject> charTasksWindow;
  engine::Handle<engine::GameObject> shopWindow;
  engine::Handle<engine::GameObject> chapterWindow;
  engine::Handle<engine::GameObject> gameoverWindow;
  engine::Handle<engine::GameObject> dailyRewardWindow;
  engine::Handle<engine::GameObject> levelUpWindow;
  engine::Handle<engine::GameObject> specialWindow;
  engine::Handle<engine::GameObject> researchWindow;
  std::string consumeAnimTemplate;  // resource path of the eat effect
  engine::Handle<engine::GameObject> BridgeRestoreWindow;
  engine::Handle<engine::GameObject> LeaveBaseWarningWindow;
  engine::Handle<engine::GameObject> TutorialFinger;
  engine::Handle<engine::GameObject> PreviewCamera;

  void showDailyRewardWindow() override;
  void ShowSpecialWindow(int obj1, int obj2, int obj3, std::int64_t timeSpanSeconds, double oldPrice, double newPrice,
                         int specOfferId) override;
  void ShowLevelUpWindow() override;
  bool CheckOpened() override;
  void showConsumeAnimation(int item_id, float x, float y) override;
  void showShopWindow(int shopId, int buildingTypeId) override;
  void showProductionWindow(int buildingId, int buildingTypeId) override;
  void showCharTasksWindow(const std::string& charName) override;

  // The router on the active scene's root object "Windows", or none (FindWindowRouter).
  static WindowProcessor* Find();

 private:
  // Makes the building's progress row usable: added built and unlocked, or unlocked and stored.
  static void UnlockBuilding(int buildingId);
};

#pragma once
// What the layers below the windows need of a scene's window router (the "Windows" object of
// each game scene): the automatic windows after a load, whether a main window pauses the world's
// harm, the item windows the player's windows and icons open, and the eat effect.
// The router itself belongs to the windows module, above the foundation; callers below it find
// it with FindWindowRouter, the one lookup of the router.
#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

class IWindowRouter {
 public:
  virtual ~IWindowRouter() = default;
  virtual void showDailyRewardWindow() = 0;
  // timeSpanSeconds: the offer's time left.
  virtual void ShowSpecialWindow(int obj1, int obj2, int obj3, std::int64_t timeSpanSeconds, double oldPrice,
                                 double newPrice, int specOfferId) = 0;
  virtual void ShowLevelUpWindow() = 0;
  virtual bool CheckOpened() = 0;

  // The floating "+N" effect of an eaten item at the icon's world position (x, y).
  virtual void showConsumeAnimation(int /*item_id*/, float /*x*/, float /*y*/) {}
  // Opens the shop (shopId) or production window (buildingId) of a building type, unlocking the
  // building's progress row; an id of 0 or less opens nothing.
  virtual void showShopWindow(int /*shopId*/, int /*buildingTypeId*/) {}
  virtual void showProductionWindow(int /*buildingId*/, int /*buildingTypeId*/) {}
  // Opens the characters' task window on the tasks of the character with this key.
  virtual void showCharTasksWindow(const std::string& /*charName*/) {}
  // The defaults open nothing, for routers of scenes without these windows (and test fakes).
};

// The router on the root object "Windows" of the active scene; null when the scene has no such
// root or it carries no router. Valid this frame; keep a Handle to its component beyond that.
IWindowRouter* FindWindowRouter(engine::Engine& engine);

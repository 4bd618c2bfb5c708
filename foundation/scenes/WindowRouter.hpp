#pragma once
// What scene loading needs of a scene's window router (the "Windows" object of each game scene):
// the automatic windows after a load, and whether a main window pauses the world's harm.
// The router itself belongs to the windows module, above the foundation.
#include <cstdint>

class IWindowRouter {
 public:
  virtual ~IWindowRouter() = default;
  virtual void showDailyRewardWindow() = 0;
  // timeSpanSeconds: the offer's time left.
  virtual void ShowSpecialWindow(int obj1, int obj2, int obj3, std::int64_t timeSpanSeconds, double oldPrice,
                                 double newPrice, int specOfferId) = 0;
  virtual void ShowLevelUpWindow() = 0;
  virtual bool CheckOpened() = 0;
};

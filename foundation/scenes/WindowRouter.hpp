#pragma once
// What scene loading needs of a scene's window router (the "Windows" object of each game scene):
// the automatic windows after a load, and whether a main window pauses the world's harm.
// The router itself belongs to the windows module, above the foundation; callers below it find
// it with FindWindowRouter, the one lookup of the router.
#include <cstdint>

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
};

// The router on the root object "Windows" of the active scene; null when the scene has no such
// root or it carries no router. Valid this frame; keep a Handle to its component beyond that.
IWindowRouter* FindWindowRouter(engine::Engine& engine);

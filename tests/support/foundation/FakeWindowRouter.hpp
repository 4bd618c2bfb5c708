#pragma once
// A window router for the layers below the windows: a main window is open while `opened` is set;
// the show operations are counted.
#include <cstdint>

#include "engine/core/Behaviour.hpp"
#include "foundation/scenes/WindowRouter.hpp"

namespace game_test {

class FakeWindowRouter : public engine::Behaviour, public IWindowRouter {
 public:
  bool opened = false;
  int dailyRewardShown = 0;
  int specialShown = 0;
  int levelUpShown = 0;

  void showDailyRewardWindow() override { ++dailyRewardShown; }
  void ShowSpecialWindow(int, int, int, std::int64_t, double, double, int) override { ++specialShown; }
  void ShowLevelUpWindow() override { ++levelUpShown; }
  bool CheckOpened() override { return opened; }
};

}  // namespace game_test

#pragma once
// The base warning window under "Windows": a raid gate refused the survivor for hunger or
// tiredness. It says why and offers the way out: for food the campfire's shop, opened 0.2 s
// after the window switched itself off (a delayed call by name, which outlives that); for
// energy the bed ("gotoBed", on which the survivor is taken to the sleeping place).
//
// Content contract: "BackgroundImage" among its children, when there is one, is fitted to
// "Windows" on activation;
// the fields below are scene objects, the button labels and textObject with a TextMesh,
// typeIcon with an Image; iconFood and iconEnergy are sprite paths.
#include <string>

#include "engine/core/GameObject.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "ui/windows/SceneWindow.hpp"

class LeavingBase : public MegaBehavior {
 public:
  std::string cellEnergy;  // not read
  std::string cellFood;    // not read
  std::string iconEnergy;
  std::string iconFood;
  engine::Handle<engine::GameObject> typeIcon;
  engine::Handle<engine::GameObject> cellObject;  // not read
  engine::Handle<engine::GameObject> buttonObjectFood;
  engine::Handle<engine::GameObject> buttonObjectEnergy;
  engine::Handle<engine::GameObject> buttonTextObjectFood;
  engine::Handle<engine::GameObject> buttonTextObjectEnergy;
  engine::Handle<engine::GameObject> textObject;
  bool isFoodWindow = false;  // opened for food (else for energy)

  static constexpr float kShopDelaySeconds = 0.2f;

  // The router's, on "notEnoughFoodForRaid" (true) and "notEnoughEnergyForRaid" (false).
  void showBaseWarningWindow(bool isFood);
  // Both buttons: the window off at once; food: showCamp after kShopDelaySeconds; energy: "gotoBed".
  void clickButton();
  // The router of "Windows" opens the shop (1, 1).
  void showCamp();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  SceneWindow window_;
};

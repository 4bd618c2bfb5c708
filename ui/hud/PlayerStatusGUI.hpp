#pragma once
// The survivor's vitals on "GUI Layer/Profile": level, experience, the health, food and oxygen
// bars with their numbers, the 13 energy cells and the radiation warning. Redraws at start and
// on every "Profile" status; the survivor's character sets the health bar directly (setHP).
#include <memory>

#include "combat/player/IPlayerStatusBar.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "foundation/events/DressingEvent.hpp"
#include "foundation/events/UpdateStatusEvent.hpp"

class PlayerStatusGUI : public engine::Behaviour, public IPlayerStatusBar {
 public:
  engine::Handle<engine::GameObject> expText;
  engine::Handle<engine::GameObject> oxyBar;
  engine::Handle<engine::GameObject> oxyBarMask;  // the oxygen bar is drawn only when both are set
  engine::Handle<engine::GameObject> foodBar;
  engine::Handle<engine::GameObject> foodValue;
  engine::Handle<engine::GameObject> enCellParent;  // 13 cells, children 0 to 12
  engine::Handle<engine::GameObject> levelText;
  engine::Handle<engine::GameObject> healthBar;
  engine::Handle<engine::GameObject> healthValue;
  engine::Handle<engine::GameObject> radIcon;
  float oldFoodVal = 0.0f;  // at the last redraw
  float oldHealthVal = 0.0f;
  float airLimit = 100.0f;  // the oxygen bar's maximum

  void onDressingEvent(std::shared_ptr<DressingEvent> ev);
  void OnUpdateStatusEvent(std::shared_ptr<UpdateStatusEvent> ev);
  void updateVitalState();
  void returnFoodBar();
  void returnHealthBar();
  void setHP(float valueHealth) override;

 protected:
  void Start() override;
};

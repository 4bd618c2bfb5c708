#pragma once
// The eat effect: "+ amount" with a food or medicine picture, made by the window router at the
// eaten icon. It sinks at `scroll` units per second, fades in and back out over 2/3 x `duration`
// seconds, and destroys itself in the first frame after the fade is over.
#include <string>

#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

class ConsumeAnimUpdate : public engine::Behaviour {
 public:
  float scroll = 350;  // units per second, downward
  float duration = 1;  // time scale of the fade
  float alpha = 2;     // fade phase, 2 down to 0
  std::string foodSprite, healthSprite;  // pictures for food (colour 31) and medicine
  engine::Handle<engine::TextMesh> damage;

  // The opacity shown for a fade phase: rising from 0 to 1 over the first half, then falling.
  static float ShownOpacity(float alpha) { return alpha <= 1 ? alpha : 2 - alpha; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Tint(float opacity);
};

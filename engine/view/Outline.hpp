#pragma once
// Outline highlighting of an object (a lootable body, the player behind a wall). Headless it is
// the state a front end would draw: on or off, and its strengths, each from 0 to 1 (values
// outside are clamped when set through the setters or content).
#include "engine/core/Component.hpp"

namespace engine {

class Outline : public Component {
 public:
  bool highlighted = false;  // the on/off switch
  float glowStrength = 0.2f;
  float overlayStrength = 0.0f;
  float overlayMinIntensity = 0.0f;

  void SetHighlighted(bool on) { highlighted = on; }
  void SetGlowStrength(float v) { glowStrength = Clamp01(v); }
  void SetOverlayStrength(float v) { overlayStrength = Clamp01(v); }
  void SetOverlayMinIntensity(float v) { overlayMinIntensity = Clamp01(v); }
  // Drawn now: switched on, the component enabled and its object active.
  bool isShowing() const { return highlighted && isActiveAndEnabled(); }

  static float Clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }  // NaN -> 0
};

}  // namespace engine

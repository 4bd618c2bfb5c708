#pragma once
// The floating number over a hit character (the damage number template's component): it rises,
// fades and faces the camera until it is gone. An experience number (a kill) is a slower,
// smaller, green variant (SetExp).
#include <memory>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine
struct HeroEvent;

class DamageIndicatorPositionUpdate : public engine::Behaviour {
 public:
  float scroll = 0.05f;   // rise, world units per second
  float duration = 1.5f;  // seconds from full opacity to none [Limit: > 0; else gone at once]
  float alpha = 1.0f;
  engine::Handle<engine::TextMesh> damage;  // the label in the world that shows the number
  engine::Handle<engine::Camera> gameCamera;

  // A Ready signal points the number at the camera of the started game.
  void OnGameStarted(std::shared_ptr<HeroEvent> ev);
  // Turns it into an experience number: three times as long, green, half size, and its own
  // animation at a fifth of the speed ("SpeedMultiplier").
  void SetExp();

 protected:
  // Full opacity, facing the main camera, listening for the game start.
  void Awake() override;
  // Gone once faded out; else rises, fades (the label's opacity in 1/255 steps) and turns to
  // the camera.
  void Update() override;
  void OnDestroy() override;

 private:
  void FaceCamera();
  // The fade as opacity at a start minus the time since over the duration: decremented frame by
  // frame, a duration's frames (15 of 0.1 s for 1.5 s) left a trace of opacity and the number
  // lived a frame too long. A new start whenever alpha or duration is changed from outside.
  float fadeFrom_ = 1.0f;
  double fadeTime_ = 0.0;
  float lastAlpha_ = 1.0f;
  float lastDuration_ = 0.0f;
};

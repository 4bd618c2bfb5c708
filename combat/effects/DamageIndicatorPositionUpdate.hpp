#pragma once
// The floating number over a hit character (the damage number template's component): it rises,
// fades and faces the camera until it is gone. An experience number (a kill) is a slower,
// smaller, green variant (SetExp).
#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine

class DamageIndicatorPositionUpdate : public engine::Behaviour {
 public:
  float scroll = 0.05f;   // rise, world units per second
  float duration = 1.5f;  // seconds from full opacity to none
  float alpha = 1.0f;
  engine::Handle<engine::TextMesh> damage;  // the label in the world that shows the number
  engine::Handle<engine::Camera> gameCamera;
};

#pragma once
// The trail of a projectile fading out: each frame its material's alpha drops by a fixed step
// (transparent about 34 frames after full), never below 0.
#include <memory>

#include "engine/core/Behaviour.hpp"

namespace engine {
struct Material;
}

class Bullet : public engine::Behaviour {
 public:
  static constexpr float kFadeStep = 0.03f;  // alpha per frame

  // The object's trail material, cached at creation; none without a trail.
  std::shared_ptr<engine::Material> material;

 protected:
  void Awake() override;
  void Update() override;
};

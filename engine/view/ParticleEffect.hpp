#pragma once
// A one-shot visual effect: an impact, blood, a muzzle flash, a shell, a blast. Headless it draws
// nothing; like a particle system whose stop action destroys it, its object goes once it has
// played `duration` seconds of scaled game time, so effects left behind by a long fight do not
// pile up in the scene.
#include "engine/core/Behaviour.hpp"
#include "engine/core/FieldLimit.hpp"

namespace engine {

class ParticleEffect : public Behaviour {
 public:
  // Seconds the effect plays before its object is destroyed [Limit: > 0, <= 3600].
  static constexpr FieldLimit kDurationLimit = FieldLimit::AboveUpTo(0.0f, 3600.0f);
  float duration = 1.0f;

  // Seconds played so far.
  float played() const { return played_; }

 protected:
  void Update() override;

 private:
  float played_ = 0.0f;
};

}  // namespace engine

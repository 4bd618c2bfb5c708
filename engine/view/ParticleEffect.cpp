#include "engine/view/ParticleEffect.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

void ParticleEffect::Update() {
  played_ += gameObject().engine().time().deltaTime;
  // A duration set from code outside its limit (0, NaN) ends the effect at once.
  if (!(played_ < duration)) gameObject().engine().Destroy(&gameObject());
}

}  // namespace engine

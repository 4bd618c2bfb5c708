/*
 * Rewrites a label each frame from that frame's own delta time, without averaging, so the number
 * can jump.
 */
#include "foundation/utils/FPS.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "foundation/base/TextForm.hpp"

void FPS::Update() {
  engine::TextMesh* label = FPSText2.Get();
  const float dt = gameObject().engine().time().deltaTime;
  if (!label || dt <= 0.0f) return;  // a paused frame has no rate
  label->text = TextForm::Of(std::nearbyint(1.0f / dt));
}

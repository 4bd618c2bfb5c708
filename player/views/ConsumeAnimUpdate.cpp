/*
 * Awake starts the picture and the number invisible; each Update then sinks the object, lowers the
 * fade phase and passes the resulting opacity to Tint, until the phase runs out.
 */
#include "player/views/ConsumeAnimUpdate.hpp"

#include "engine/canvas/Image.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/base/TextForm.hpp"

void ConsumeAnimUpdate::Awake() {
  alpha = 2;
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->color = {1, 1, 1, 0};
  if (auto* text = damage.Get()) text->color = {1, 1, 1, 0};
}

void ConsumeAnimUpdate::Update() {
  engine::Engine& e = gameObject().engine();
  // Negated so that a NaN phase, as from 0 / 0 with dt and duration both 0, also ends the effect.
  if (!(alpha > 0)) {
    e.Destroy(&gameObject());
    return;
  }
  const float dt = e.time().deltaTime;
  glm::vec3 at = transform().position();
  at.y -= scroll * dt;
  transform().SetPosition(at);
  alpha -= 3 * dt / duration;
  engine::Log::Info("alpha: " + TextForm::Of(alpha));
  Tint(ShownOpacity(alpha));
}

void ConsumeAnimUpdate::Tint(float opacity) {
  if (auto* text = damage.Get()) text->color.a = opacity;
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->color = {1, 1, 1, opacity};
}

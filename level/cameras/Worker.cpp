/*
 * Sets a fixed size once at start; without a target or rectangle nothing happens.
 */
#include "level/cameras/Worker.hpp"

#include "engine/canvas/RectTransform.hpp"

void Worker::Start() {
  MegaObject* target = objectToWork.Get();
  if (!target) return;
  if (engine::RectTransform* rect = target->rectTransform()) rect->sizeDelta = glm::vec2(100.0f, 100.0f);
}

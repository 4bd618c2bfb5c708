/*
 * Ages the toast by each frame's time; a lifeTime of 0 or less ends it on its first update.
 */
#include "foundation/ui/InfoItem.hpp"

#include "engine/core/Engine.hpp"

void InfoItem::Update() {
  engine::Engine& e = gameObject().engine();
  startTime += e.time().deltaTime;
  if (lifeTime <= startTime) e.Destroy(&gameObject());
}

/*
 * Destroys the held pin object, if it still exists, with its component.
 */
#include "player/pins/PinDataStore.hpp"

#include "engine/core/Engine.hpp"

void PinDataStore::OnDestroy() {
  if (auto* p = pin.Get()) p->engine().Destroy(p);
}

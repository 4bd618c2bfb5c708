/*
 * Searches the engine's listeners anew on each call, so a switched-off listener is passed over
 * immediately.
 */
#include "engine/view/AudioListener.hpp"

#include "engine/core/Engine.hpp"

namespace engine {

AudioListener* AudioListener::active(const Engine& engine) {
  for (AudioListener* l : engine.FindObjectsOfType<AudioListener>())
    if (l->enabled()) return l;
  return nullptr;
}

}  // namespace engine

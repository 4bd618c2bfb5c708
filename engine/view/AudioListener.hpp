#pragma once
// Where the world's sounds are heard from: the camera's ears. Headless it only marks the object
// and can be switched off (a still body's camera); the engine hears through the first enabled
// one on an active object.
#include "engine/core/Component.hpp"

namespace engine {

class Engine;

class AudioListener : public Component {
 public:
  // The listener in use, null when none. Valid this frame.
  static AudioListener* active(const Engine& engine);
};

}  // namespace engine

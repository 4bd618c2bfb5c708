/*
 * Turns the scene index set in content into a scene name and switches to it, through the scene
 * loader or directly through the engine's scene manager.
 */
#include "foundation/scenes/onGlobalsLoaded.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/scenes/SceneLoader.hpp"

void onGlobalsLoaded::Start() { Invoke("StartWithDelay", 2.0f); }

void onGlobalsLoaded::StartWithDelay() {
  int index = static_cast<int>(nextSceneIndex);
  // Index 0, the default, means no switch, so the first entry of scenesIndexes is not used.
  if (index < 1) return;
  // With the default seven entries, 6 is the last index accepted.
  if (index >= static_cast<int>(scenesIndexes.size())) {
    engine::Log::Error("onGlobalsLoaded: no scene name at index " + std::to_string(index));
    return;
  }
  const std::string& name = scenesIndexes[static_cast<std::size_t>(index)];
  if (useLoadingScreen) {
    if (SceneLoader* loader = Services::SceneLoader()) loader->Load(name);
    return;
  }
  engine::Engine& e = gameObject().engine();
  if (!e.scenes().Exists(name)) {
    engine::Log::Error("Scene '" + name + "' does not exist; not switching");
    return;
  }
  e.scenes().LoadScene(name, engine::LoadSceneMode::Single);
}

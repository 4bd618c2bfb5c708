/*
 * Loads a scene beside the current one, then finishes the switch in a one-shot scene-loaded
 * callback.
 */
#include "foundation/utils/GoToScene.hpp"

#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Utils {

void GoToScene(const std::string& name) {
  if (name == "Globals") return;
  engine::Engine& e = engine::Engine::Current();
  engine::SceneManager& scenes = e.scenes();
  engine::Handle<engine::Scene> previous(scenes.activeScene());
  // The callback needs its own id to unregister, but the id exists only after registration, so
  // both share this int.
  auto handler = std::make_shared<int>(0);
  *handler = scenes.AddSceneLoaded([&e, previous, handler](engine::Scene& loaded, engine::LoadSceneMode) {
    engine::SceneManager& sm = e.scenes();
    sm.RemoveSceneLoaded(*handler);
    // The new scene becomes active before the old one is unloaded; "Globals" stays loaded.
    sm.SetActiveScene(loaded);
    engine::Scene* old = previous.Get();
    if (old && old->name() != "Globals" && old != &loaded) {
      sm.UnloadSceneAsync(*old);
      e.resources().UnloadUnusedAssets();
    }
  });
  scenes.LoadSceneAsync(name, engine::LoadSceneMode::Additive);
}

}  // namespace Utils

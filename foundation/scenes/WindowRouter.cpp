/*
 * Goes through the root objects of the active scene and asks the first one named "Windows" for its
 * router.
 */
#include "foundation/scenes/WindowRouter.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/SceneManager.hpp"

IWindowRouter* FindWindowRouter(engine::Engine& engine) {
  engine::Scene* active = engine.scenes().activeScene();
  if (!active) return nullptr;
  // The first match ends the search even if it carries no router.
  for (engine::GameObject* root : active->GetRootGameObjects())
    if (root->name() == "Windows") return root->GetComponent<IWindowRouter>();
  return nullptr;
}

/*
 * Narrows the search from the active scene's root objects to one of them and then to its subtree,
 * returning a borrowed pointer that callers must test for null.
 */
#include "level/world/ChapterScreen.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/scenes/WindowRouter.hpp"

IChapterScreen* FindChapterScreen(engine::Engine& engine) {
  engine::Scene* active = engine.scenes().activeScene();
  engine::GameObject* windows = nullptr;
  // Only root objects are compared and the first match wins; an object of that name deeper in the
  // scene is not found.
  if (active)
    for (engine::GameObject* root : active->GetRootGameObjects())
      if (root->name() == "Windows") {
        windows = root;
        break;
      }
  const std::string scene = active ? active->name() : std::string("(none)");
  if (!windows) {
    engine::Log::Warning("No \"Windows\" in scene " + scene + ": the exit cannot reach the chapter screen");
    return nullptr;
  }
  // The router only has to be present; nothing is called on it.
  if (!windows->GetComponent<IWindowRouter>()) {
    engine::Log::Warning("No window router on \"Windows\" in scene " + scene + ": the exit cannot reach the chapter screen");
    return nullptr;
  }
  IChapterScreen* screen = windows->GetComponentInChildren<IChapterScreen>(true);
  if (!screen) engine::Log::Warning("No chapter window under \"Windows\" in scene " + scene);
  return screen;
}

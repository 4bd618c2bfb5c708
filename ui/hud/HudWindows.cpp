/*
 * Looks the window router up on each call and stores nothing. RouterFor returns RouterOf's result
 * unchanged, adding only the log line.
 */
#include "ui/hud/HudWindows.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace HudWindows {

WindowProcessor* RouterOf(const engine::GameObject& hudObject) {
  // The first root named "Windows" settles the search: if it has no router, null is returned
  // without trying the fallback.
  if (engine::Scene* scene = hudObject.scene())
    for (engine::GameObject* root : scene->GetRootGameObjects())
      if (root->name() == "Windows") return root->GetComponent<WindowProcessor>();
  return WindowProcessor::Find();
}

WindowProcessor* RouterFor(const engine::GameObject& hudObject, std::string_view owner, std::string_view button) {
  WindowProcessor* router = RouterOf(hudObject);
  if (!router)
    engine::Log::Info(std::string(owner) + ": no \"Windows\" with its router, " + std::string(button) + " opens nothing");
  return router;
}

}  // namespace HudWindows

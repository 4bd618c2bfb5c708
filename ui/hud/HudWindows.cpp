#include "ui/hud/HudWindows.hpp"

#include "engine/core/Scene.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace HudWindows {

WindowProcessor* RouterOf(const engine::GameObject& hudObject) {
  if (engine::Scene* scene = hudObject.scene())
    for (engine::GameObject* root : scene->GetRootGameObjects())
      if (root->name() == "Windows") return root->GetComponent<WindowProcessor>();
  return WindowProcessor::Find();
}

}  // namespace HudWindows

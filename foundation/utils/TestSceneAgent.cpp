/*
 * At start, finds the router on "Windows" and asks for the level-up window; a missing object or
 * router only logs a warning.
 */
#include "foundation/utils/TestSceneAgent.hpp"

#include "engine/core/Log.hpp"
#include "foundation/scenes/WindowRouter.hpp"

void TestSceneAgent::Start() {
  engine::GameObject* windows = GetChild("Windows", &gameObject());
  IWindowRouter* router = windows ? windows->GetComponent<IWindowRouter>() : nullptr;
  if (!router) {
    engine::Log::Warning("TestSceneAgent: no window router under 'Windows'");
    return;
  }
  router->ShowLevelUpWindow();
}

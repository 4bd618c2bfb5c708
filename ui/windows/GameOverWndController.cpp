#include "ui/windows/GameOverWndController.hpp"

#include "engine/core/Log.hpp"

void GameOverWndController::SetSpec(bool state) {
  engine::GameObject* spec = children().Contains("Spec") ? children().At("Spec") : nullptr;
  if (!spec) {
    engine::Log::Warning("GameOverWndController: no child 'Spec'");
    return;
  }
  spec->SetActive(state);
}

#include "ui/windows/GameOverWndController.hpp"

#include "engine/core/Log.hpp"

void GameOverWndController::SetSpec(bool state) {
  engine::GameObject* offer = children().Contains("Spec") ? children().At("Spec") : nullptr;
  if (!offer) {
    engine::Log::Warning("GameOverWndController: no child 'Spec'");
    return;
  }
  offer->SetActive(state);
}

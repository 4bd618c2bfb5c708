/*
 * Finds the inventory window once, at start, and flips its active state on each click; a click
 * with no window in the handle only logs.
 */
#include "ui/hud/ThrowButton.hpp"

#include "engine/core/Log.hpp"
#include "ui/hud/HudWindows.hpp"
#include "ui/windows/WindowProcessor.hpp"

void ThrowButton::Start() {
  if (WindowProcessor* router = HudWindows::RouterOf(gameObject())) invWindow = router->inventoryWindow;
  engine::Log::Info("STARTING THROW");
}

void ThrowButton::Throw() {
  engine::GameObject* window = invWindow.Get();
  if (!window) {
    engine::Log::Warning("ThrowButton: no inventory window");
    return;
  }
  window->SetActive(!window->activeSelf());
}

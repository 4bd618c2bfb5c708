#include "ui/hud/Odin.hpp"

#include "ui/hud/HudWindows.hpp"
#include "ui/windows/WindowProcessor.hpp"

void Odin::Start() {}

void Odin::Update() {}

void Odin::OnGameStarted(std::shared_ptr<HeroEvent> ev) { (void)ev; }

void Odin::showProductionWindow() {}

void Odin::showShoppingWindow() {
  if (WindowProcessor* router = HudWindows::RouterOf(gameObject())) router->showShopWindow(1, 1);
}

void Odin::showResearchWindow() {}

void Odin::showDailyWindow() {}

void Odin::showGameOverWindow() {}

#include "ui/hud/Odin.hpp"

#include "ui/hud/HudWindows.hpp"
#include "ui/windows/WindowProcessor.hpp"

void Odin::showShoppingWindow() {
  if (WindowProcessor* router = HudWindows::RouterOf(gameObject())) router->showShopWindow(1, 1);
}

#include "ui/windows/WindowProcessor.hpp"

#include "engine/core/Engine.hpp"
#include "ui/windows/SpecialWindowController.hpp"

namespace {
void Show(const engine::Handle<engine::GameObject>& window) {
  if (engine::GameObject* w = window.Get()) w->SetActive(true);
}
bool Open(const engine::Handle<engine::GameObject>& window) {
  engine::GameObject* w = window.Get();
  return w && w->activeSelf();
}
}  // namespace

void WindowProcessor::showDailyRewardWindow() { Show(dailyRewardWindow); }

void WindowProcessor::ShowSpecialWindow(int obj1, int obj2, int obj3, std::int64_t timeSpanSeconds, double oldPrice,
                                        double newPrice, int specOfferId) {
  Show(specialWindow);
  if (engine::GameObject* w = specialWindow.Get())
    if (auto* controller = w->GetComponent<SpecialWindowController>())
      controller->SetSpec(obj1, obj2, obj3, timeSpanSeconds, oldPrice, newPrice, specOfferId);
}

void WindowProcessor::ShowLevelUpWindow() { Show(levelUpWindow); }

bool WindowProcessor::CheckOpened() {
  for (const auto* w : {&productionWindow, &shopWindow, &inventoryWindow, &charTasksWindow, &dailyRewardWindow,
                        &levelUpWindow, &gameoverWindow, &specialWindow})
    if (Open(*w)) return true;
  return false;
}

WindowProcessor* WindowProcessor::Find() {
  // The one lookup of the router, shared with the layers below that know only its interface.
  return dynamic_cast<WindowProcessor*>(FindWindowRouter(engine::Engine::Current()));
}

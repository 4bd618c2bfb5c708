#include "ui/windows/WindowProcessor.hpp"

#include <memory>

#include "engine/core/Engine.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/global/Services.hpp"
#include "ui/windows/SpecialWindowController.hpp"

namespace {
bool Open(const engine::Handle<engine::GameObject>& window) {
  engine::GameObject* w = window.Get();
  return w && w->activeSelf();
}
}  // namespace

void WindowProcessor::Show(const engine::Handle<engine::GameObject>& window) {
  if (engine::GameObject* w = window.Get()) w->SetActive(true);
}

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

void WindowProcessor::showConsumeAnimation(int, float, float) {}

void WindowProcessor::UnlockBuilding(int buildingId) {
  DataManager* metrics = Services::Metrics();
  if (!metrics) return;
  bool exists = false;
  auto row = metrics->GetRowData<MetricsTypes::Buildings>(buildingId, exists);
  if (!exists) {
    row = std::make_shared<MetricsTypes::Buildings>();
    row->id = buildingId;
    row->is_built = 1;
    row->is_production_unlocked = 1;
    metrics->AddRowData(row);
  } else if (row->is_production_unlocked == 0) {
    row->is_production_unlocked = 1;
    metrics->UpdateRowData(row);
  }
}

void WindowProcessor::showShopWindow(int shopId, int /*buildingTypeId*/) {
  if (shopId <= 0) return;
  UnlockBuilding(shopId);
  Show(shopWindow);
}

void WindowProcessor::showProductionWindow(int buildingId, int /*buildingTypeId*/) {
  if (buildingId <= 0) return;
  UnlockBuilding(buildingId);
  Show(productionWindow);
}

void WindowProcessor::showCharTasksWindow(const std::string& /*charName*/) { Show(charTasksWindow); }

WindowProcessor* WindowProcessor::Find() {
  // The one lookup of the router, shared with the layers below that know only its interface.
  return dynamic_cast<WindowProcessor*>(FindWindowRouter(engine::Engine::Current()));
}

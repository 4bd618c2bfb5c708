/*
 * Opens windows by activating their game objects and, where a window needs data, passing that data
 * to the controller component on the same object. Whether a window is open is read from the
 * object's active flag, so the router keeps no open state of its own. The shop and production
 * paths first write the building's progress row, then activate the window and have it redraw. The
 * eat effect is no window: it is instantiated from a template, filled from the item's dictionary
 * row and attached to the router's own object.
 */
#include "ui/windows/WindowProcessor.hpp"

#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/ui/ButtonClickSound.hpp"
#include "player/views/ConsumeAnimUpdate.hpp"
#include "player/windows/ShowInventory.hpp"
#include "ui/windows/GameOverWndController.hpp"
#include "ui/windows/LevelUpWindowController.hpp"
#include "ui/windows/SpecialWindowController.hpp"

namespace {
// A handle that yields no object counts as closed.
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

void WindowProcessor::ShowLevelUpWindow() {
  // The window itself keeps a level gained while it is open or closing, for after its exit.
  if (auto* controller = ControllerOf<LevelUpWindowController>(levelUpWindow, "levelUpWindow", "LevelUpWindowController"))
    controller->Open();
}

void WindowProcessor::showGameOverWindow() {
  // Looked up before Show, so a window without its controller is never activated.
  auto* controller = ControllerOf<GameOverWndController>(gameoverWindow, "gameoverWindow", "GameOverWndController");
  if (!controller) return;
  Show(gameoverWindow);
  DataManager* metrics = Services::Metrics();
  // The comparison is strict: a balance of 5 passes false, 6 passes true. With no metrics service
  // the window still opens, with false.
  controller->SetSpec(metrics && metrics->GetVariable("gold_rubles").number > 5);
}

void WindowProcessor::showResearchWindow() {
  if (!researchWindow.Get()) {
    engine::Log::Warning("WindowProcessor: researchWindow is not set, nothing opened");
    return;
  }
  Show(researchWindow);
}

void WindowProcessor::ButtonClickSound() { ::ButtonClickSound::PlayPress(); }

bool WindowProcessor::CheckOpened() {
  // Only windows in this list count: the loot popups, the research window and the bridge window
  // can be active while the result is still false.
  for (const auto* w : {&productionWindow, &shopWindow, &inventoryWindow, &charTasksWindow, &dailyRewardWindow,
                        &levelUpWindow, &gameoverWindow, &specialWindow})
    if (Open(*w)) return true;
  return false;
}

void WindowProcessor::showConsumeAnimation(int item_id, float x, float y) {
  DataManager* dictionary = Services::Dictionary();
  if (!dictionary) return;
  bool exists = false;
  const auto item = dictionary->GetRowData<DictTypes::Equipment>(item_id, exists);
  if (!exists) {
    engine::Log::Warning("showConsumeAnimation: no item " + std::to_string(item_id));
    return;
  }
  engine::GameObject* effect = nullptr;
  // A throw from Instantiate ends here as a warning, so a bad template costs the effect and not
  // the caller.
  try {
    effect = gameObject().engine().resources().Instantiate(consumeAnimTemplate);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("showConsumeAnimation: ") + e.what());
    return;
  }
  if (!effect) return;
  auto& t = effect->transform();
  // glm::quat takes w first, so this is the identity rotation.
  t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t.SetLocalPosition(glm::vec3(x, y, 0.0f));
  if (auto* anim = effect->GetComponent<ConsumeAnimUpdate>()) {
    if (engine::TextMesh* damage = anim->damage.Get()) damage->text = "+ " + TextForm::Of(item->influence_common);
    // Type 31 gets the food sprite, every other type the health sprite.
    if (auto* image = effect->GetComponent<engine::Image>())
      image->sprite = item->colore_type == 31 ? anim->foodSprite : anim->healthSprite;
  }
  effect->SetParent(&gameObject(), true);
}

// Three cases: a missing row is added with both flags at 1; a row with is_production_unlocked at 0
// gets that flag alone, its is_built staying as it was; any other row causes no write, so
// reopening a window stores nothing.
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

// One warning covers both an unset window and one without the component.
ShowInventory* WindowProcessor::InventoryOf(const engine::Handle<engine::GameObject>& window, const char* field) {
  engine::GameObject* w = window.Get();
  ShowInventory* inventory = w ? w->GetComponent<ShowInventory>() : nullptr;
  if (!inventory) engine::Log::Warning(std::string("WindowProcessor: ") + field + " has no ShowInventory");
  return inventory;
}

void WindowProcessor::showShopWindow(int shopId, int buildingTypeId) {
  // Checked ahead of UnlockBuilding, which would otherwise add a progress row under an id of 0 or
  // less.
  if (shopId <= 0) return;
  UnlockBuilding(shopId);
  Show(shopWindow);
  // The redraw takes the type first and the id second, the reverse of this method's parameters.
  // Both are int, so a swap would still compile.
  if (ShowInventory* shop = InventoryOf(shopWindow, "shopWindow")) shop->redrawShopTypes(buildingTypeId, shopId);
}

void WindowProcessor::showProductionWindow(int buildingId, int buildingTypeId) {
  if (buildingId <= 0) return;
  // Unlocking comes before the redraw, so the window is drawn with the row already updated.
  UnlockBuilding(buildingId);
  Show(productionWindow);
  if (ShowInventory* production = InventoryOf(productionWindow, "productionWindow"))
    production->redrawFactoryItems(buildingTypeId, buildingId);
}

void WindowProcessor::showCharTasksWindow(const std::string& charName) {
  Show(charTasksWindow);
  if (ShowInventory* tasks = InventoryOf(charTasksWindow, "charTasksWindow")) tasks->showCharTask(charName);
}

WindowProcessor* WindowProcessor::Find() {
  // The one lookup of the router, shared with the layers below that know only its interface.
  return dynamic_cast<WindowProcessor*>(FindWindowRouter(engine::Engine::Current()));
}

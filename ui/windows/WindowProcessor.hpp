#pragma once
// The window router on each game scene's "Windows" object: show operations that open the
// scene's windows, and whether one of the eight main windows is open (which pauses harm).
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/BridgeEvent.hpp"
#include "foundation/events/EventPayloadTypes.hpp"
#include "foundation/events/GameOverEvent.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/events/UpdateStatusEvent.hpp"
#include "foundation/events/ZoneEvent.hpp"
#include "foundation/scenes/WindowRouter.hpp"
#include "player/inventory/gearData.hpp"

class ShowInventory;

class WindowProcessor : public MegaBehavior, public IWindowRouter {
 public:
  engine::Handle<engine::GameObject> inventoryWindow;
  engine::Handle<engine::GameObject> pickupSmallWindow;
  engine::Handle<engine::GameObject> pickupFullWindow;
  engine::Handle<engine::GameObject> productionWindow;
  engine::Handle<engine::GameObject> charTasksWindow;
  engine::Handle<engine::GameObject> shopWindow;
  engine::Handle<engine::GameObject> chapterWindow;
  engine::Handle<engine::GameObject> gameoverWindow;
  engine::Handle<engine::GameObject> dailyRewardWindow;
  engine::Handle<engine::GameObject> levelUpWindow;
  engine::Handle<engine::GameObject> specialWindow;
  engine::Handle<engine::GameObject> researchWindow;
  std::string consumeAnimTemplate;  // resource path of the eat effect
  engine::Handle<engine::GameObject> BridgeRestoreWindow;
  engine::Handle<engine::GameObject> LeaveBaseWarningWindow;
  engine::Handle<engine::GameObject> TutorialFinger;
  engine::Handle<engine::GameObject> PreviewCamera;

  void showDailyRewardWindow() override;
  void ShowSpecialWindow(int obj1, int obj2, int obj3, std::int64_t timeSpanSeconds, double oldPrice, double newPrice,
                         int specOfferId) override;
  // Opens levelUpWindow; while it is open or closing, it opens again after its exit.
  void ShowLevelUpWindow() override;
  bool CheckOpened() override;
  void showConsumeAnimation(int item_id, float x, float y) override;
  void showShopWindow(int shopId, int buildingTypeId) override;
  void showProductionWindow(int buildingId, int buildingTypeId) override;
  void showCharTasksWindow(const std::string& charName) override;

  // Loot routing: StartSearch logs the loot and warns when it will not all fit; ShowWindow opens
  // the small popup when the backpack can take every row, else the full loot window (the
  // survivor's own body is given back instead); EndSearch logs what is left.
  void OnSearchCorpseEvent(std::shared_ptr<SearchCorpseEvent> ev);
  // A building zone reached opens that building's shop or production window. A zone or
  // building the static data lacks is logged and opens nothing.
  void OnZoneEvent(std::shared_ptr<ZoneEvent> ev);
  // A level gained opens the level-up window, the survivor's death the game-over window;
  // other statuses open nothing here.
  void OnHeroEvent(std::shared_ptr<HeroEvent> ev);

  // The restart choice belongs to the survivor's component; the router only listens.
  void OnGameOverEvent(std::shared_ptr<GameOverEvent> ev);
  // Every bridge event, of any status, goes to the bridge repair window.
  void ShowRestoreWin(std::shared_ptr<BridgeEvent> ev);
  // A raid gate refused for hunger ("notEnoughFoodForRaid") or tiredness
  // ("notEnoughEnergyForRaid") opens the base warning window; other types open nothing.
  void StatusUpdateListner(std::shared_ptr<UpdateStatusEvent> ev);

  // The show operations below log and open nothing when their window is unset or lacks its
  // controller.
  // Activates gameoverWindow and shows its offer block while the gold balance is above 5.
  void showGameOverWindow();
  // Activates researchWindow.
  void showResearchWindow();
  // The one-shot "button-press", for buttons bound to it in the content.
  void ButtonClickSound();

  // The router on the active scene's root object "Windows", or none (FindWindowRouter).
  static WindowProcessor* Find();

 protected:
  void Start() override;  // subscribes its handlers, for as long as it lives

 private:
  static void Show(const engine::Handle<engine::GameObject>& window);
  // The window's controller T; null, logged with the router's field name, when the window is
  // unset or has none.
  template <class T>
  static T* ControllerOf(const engine::Handle<engine::GameObject>& window, const char* field, const char* type);
  // The window's controller; null, logged with the router's field name, when it has none.
  static ShowInventory* InventoryOf(const engine::Handle<engine::GameObject>& window, const char* field);
  // The loot's room, from a fresh equipment view (kept in *view when given).
  static int FreeCells(const SharedList<MetricsTypes::Inventory>& loot, gearData* view = nullptr);
  static void BackpackToast();
  void ShowLootWindow(const std::shared_ptr<SearchCorpseEvent>& ev);
  void OpenFullLoot(const std::shared_ptr<SearchCorpseEvent>& ev);
  void OpenSmallLoot(const std::shared_ptr<SearchCorpseEvent>& ev);
  // The survivor's own body: its items straight back, each into its old slot when that is free.
  void ReturnOwnBody(const std::shared_ptr<SearchCorpseEvent>& ev, int free, const gearData& gear);
  static void EndSearch(const std::shared_ptr<SearchCorpseEvent>& ev, SharedList<MetricsTypes::Inventory> left);
  // Makes the building's progress row usable: added built and unlocked, or unlocked and stored.
  static void UnlockBuilding(int buildingId);
};

template <class T>
inline T* WindowProcessor::ControllerOf(const engine::Handle<engine::GameObject>& window, const char* field,
                                       const char* type) {
  engine::GameObject* w = window.Get();
  T* controller = w ? w->GetComponent<T>() : nullptr;
  if (!w) engine::Log::Warning(std::string("WindowProcessor: ") + field + " is not set, nothing opened");
  else if (!controller)
    engine::Log::Warning(std::string("WindowProcessor: ") + field + " has no " + type + ", nothing opened");
  return controller;
}

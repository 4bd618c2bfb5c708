#pragma once
// The controller of every inventory-type window ("InventoryWindow", "PickupFull", "Production",
// "TaskCharWin", "ShopWindow"), one instance per window: the backpack grid and equipment slots,
// stats, selection, eat/split/delete, and per mode the shop list, the loot cells and the
// production view. Parts are found by object path among the shown objects, so one inventory-type
// window is worked at a time. Each action's writes are one progress-store transaction.
//
// Files: ShowInventory.cpp (lifecycle, grid, stats, actions, fixed texts, task panel),
// ShowInventoryProduction.cpp (production hooks), ShowInventoryShop.cpp (shop mode),
// ShowInventoryLoot.cpp (loot mode). Rules live in plain classes beside it (player/windows/,
// player/inventory/).
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/PopupEvent.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/events/UpdateStatusEvent.hpp"
#include "player/inventory/LootSession.hpp"
#include "player/inventory/shopListItem.hpp"
#include "player/stats/statsData.hpp"

class DragHandler;
namespace GridRules {
struct Split;
}

class ShowInventory : public MegaBehavior {
 public:
  using ObjectRef = engine::Handle<engine::GameObject>;

  // A row as the window once described it; nothing uses it.
  struct InventoryItemData {
    std::string count;
    int id = 0;
    int item_id = 0;
    int placement = 0;
  };

  // --- Set in the scene (templates and sprites are resource paths) ---
  std::string itemPrefab;       // not read
  std::string slotPrefab;       // not read
  ObjectRef invetoryContent;    // grid content; replaced by "Scroll View/Viewport/Content" at each redraw
  std::string PreviewCamera;    // camera template showing the survivor
  std::string WIPPrefab;        // production queue block
  std::string charTasksPrefab;  // characters' task panel
  ObjectRef charTasksEl;        // the live task panel
  std::string currencyGold;     // shop price button icons
  std::string currencyMoney;
  ObjectRef profileBlock;  // not read
  ObjectRef selectedItem;  // the selected icon (a destroyed one counts as none)
  ObjectRef slotMover;     // the drag ghost, hidden at each grid redraw
  std::vector<ObjectRef> inventoryItems;  // icons found at the last grid redraw; not read
  ObjectRef pCam;                         // the live preview camera
  engine::Handle<engine::ThirdPersonController> cc;  // on "PlayerMain", found when the camera is placed
  std::array<std::shared_ptr<MetricsTypes::Inventory>, 3> dropItems{};  // loot places 0..2
  ObjectRef itemsContent;                                               // parent of the loot cells
  std::shared_ptr<SearchCorpseEvent> evDataStore;                       // the search being looted
  std::string windowType = "inventory";  // "inventory", "production" or "shop"
  int productionId = 1;                  // building type of the production view; 6 while the shop shows
  int shopId = 2;                        // 6 while the shop shows; not read
  int locationId = 1;                    // DictTypes.Buildings id of the open building window
  int lastFilterType = 0;                // shop list filter
  int selectedProductionItem = 0;
  int selectedShopItem = 0;     // equipment id chosen in the shop list
  int selectedSellItem = 0;     // inventory row id chosen for sale
  int selectedItemTemper = 0;   // recipe to preselect at the next production redraw
  int shopCurrentAction = 0;    // price button: 0 none, 1 buy, 2 sell
  int CurrentFilterType = 0;    // filter of the last grid redraw
  std::array<int, 4> stuffStats{0, 0, 0, 0};  // attack, speed, shooting, health last shown
  std::vector<ObjectRef> SlotItems;           // "ItemSlot" objects at the last redraw or highlight
  std::string INVEMPTY, STATARROWUP, STATARROWDOWN;  // not read
  ObjectRef weaponSelector;                          // marker on the active weapon's slot
  bool isScriptDisabled = true;  // hidden since the last showing: the next one redraws

  // --- Inventory mode ---
  void OnUpdateStatusEvent(std::shared_ptr<UpdateStatusEvent> ev);
  void redrawInventoryItems(int filterType);
  void updateInventoryHeader();
  void updateStuffStats(int value1, int value2, int value3, int value4, bool isInitial, int fitItemId);
  // The integer parts of the stats (speed x 10), saturated: a stat from the tables may be huge.
  void showStuffStats(const statsData& s, bool isInitial, int fitItemId);
  void itemSelected(int item_id);
  void itemUnselected();
  void highlightSlot(int slotType);  // 0: none lit
  void eatSelectedItem();
  void splitSelectedItem();
  void deleteSelectedItem();
  void doLocalize();
  void showCharTask(const std::string& charName);
  void setFinancialState(int valueM, int valueG);

  // --- Shop mode (ShowInventoryShop.cpp) ---
  void redrawShopTypes(int factoryId, int bdId);
  void redrawShopItems(int filterType);
  engine::GameObject* genShopButton(const shopListItem& element);  // the list icon; valid this frame
  void selectShopItem(int itemId);
  void setSelectedItemShop();
  void selectSellItem(int itemId, int itemMetricsId);
  void switchOffButtons();
  void returnMoneyColor();
  void sellBuyItem();
  void buyItem();
  void sellItem();
  static bool SortByLevel(const shopListItem& a, const shopListItem& b);  // level ascending

  // --- Loot mode (ShowInventoryLoot.cpp) ---
  void pickupItems(std::shared_ptr<SearchCorpseEvent> evData);
  void pickAll();
  void closePickup();
  // Every grid redraw sweeps the shown icons, loot icons too: it calls these around the sweep,
  // so an open loot window keeps where each loot row sits and draws its icons again.
  static void KeepLootBeforeSweep(engine::Engine& engine);
  static void RedrawLootAfterSweep(engine::Engine& engine);
  // The search's rows and their places; valid while a search is open.
  const LootSession& loot() const { return loot_; }

  // --- Production hooks (ShowInventoryProduction.cpp) ---
  void showProductCreate(int itemId, bool isAvailableToGet);  // recipe detail; empty for now
  void redrawFactoryItems(int factoryId, int bdId);
  void PopupStatusListner(std::shared_ptr<PopupEvent> ev);  // tutorial finger; empty for now

 protected:
  void Start() override;      // first showing: subscriptions for the rest of the run
  void OnEnable() override;   // shown
  void OnDisable() override;  // hidden
  void OnDestroy() override;
  void LateUpdate() override;  // loot mode: where each loot icon sits, every frame (ShowInventoryLoot.cpp)

 private:
  void PlacePreviewCamera();  // inventory mode, step 7 of the showing
  void DestroyPreviewCamera();
  void RefreshStats();  // the current equipment, without arrows
  void FitBackground();  // "BackgroundImage" to "Windows"
  void SplitInto(DragHandler& icon, const GridRules::Split& split, engine::GameObject& cell, engine::GameObject& content);
  // A shown object by path, or null; a missing one is logged once per window and path.
  engine::GameObject* Shown(const std::string& path);
  bool subscribed_ = false;
  std::set<std::string> missingReported_;

  // Loot mode (ShowInventoryLoot.cpp).
  void PlaceLootPreviewCamera();
  void MakeLootCells();
  void SyncLoot();  // where each loot icon sits now
  bool Locate(const engine::GameObject* cell, LootSession::Where& where, int& index) const;
  engine::GameObject* CellAt(LootSession::Where where, int index) const;
  void DrawLootIcons();
  engine::GameObject* LootIcon(LootSession::Entry& e, engine::GameObject* cell);
  engine::GameObject* FreeLootCell() const;
  engine::GameObject* FreeGridCell() const;
  engine::GameObject* FreeSlot(int placement) const;
  std::array<std::shared_ptr<MetricsTypes::Inventory>, 3> StoredInLootCells() const;
  int FreeCellsForLoot();
  void EndLoot();
  LootSession loot_;
  std::array<ObjectRef, LootSession::kPlaces> lootCells_{};
  std::vector<ObjectRef> lootIcons_;  // by offered place
  std::vector<bool> lootDrawn_;       // by offered place: an icon was made for it
  int search_ = 0;                    // counts searches: a delayed close of an earlier one does nothing
};

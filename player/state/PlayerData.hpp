#pragma once
// The survivor's live state on the global object: vitals, experience and level, ammunition and
// clips per weapon slot, the active slot; the item queries over the inventory rows; the fighting
// stats and item wear. Other parts read the fields and change them only through these
// operations, which clamp, raise the events the HUD and the story follow, and store the named
// variables. Vitals and ammunition are stored every 60 s of game time, at every scene load and
// when the game quits (OnApplicationQuit), so a normal quit loses nothing.
// Stored rows whose item the static data lacks are left alone with a warning: not equipped,
// counted, worn, eaten or shown as food, and never deleted.
#include <array>
#include <memory>
#include <set>
#include <string>

#include "foundation/base/MegaBehavior.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/DictWorld.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/DressingEvent.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "player/inventory/InventoryRowCheck.hpp"
#include "player/inventory/gearData.hpp"
#include "player/stats/statsData.hpp"

class DataManager;

class PlayerData : public MegaBehavior {
 public:
  float food = 100;
  float health = 100;
  int exp = 5;
  int level = 1;
  float foodMax = 100;
  float healthMax = 100;
  int expMax = 10;
  int oxygen = 10;
  int oxygenMax = 10;
  int energy = 13;
  int energyMax = 13;
  int currentWeaponSlot = 9;
  // By placement: total-ammunition and clip-size gain per upgrade level of the slot's weapon.
  std::array<int, 13> ammoMultipliers{0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 10, 0, 1};
  std::array<int, 13> clipMultipliers{0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 3, 0, 0};
  // Slots 9, 10 and 12; the melee slot always counts as 100 cartridges.
  int valueAmmo1 = 3000, valueAmmo2 = 3000, valueAmmo3 = 3000;
  int maxAmmo1 = 3000, maxAmmo2 = 3000, maxAmmo3 = 3000;
  int clipSize1 = 3000, clipSize2 = 3000, clipSize3 = 3000;
  float minuteTimer = 0;
  int lastItemNotify = 0;

  // Vitals, experience, currencies.
  void changeFood(float amount);
  void changeHealth(float amount);  // losses are skipped while a main window is open
  void changeEnergy(int amount);
  void changeoxygen(int amount);
  void changeExp(int amount);
  // Spenders check the balance first. False (logged, nothing written) when the change is
  // refused: a balance that is not finite, or a result past the int range (CurrencyBalance).
  [[nodiscard]] bool changeMoney(int amount);
  [[nodiscard]] bool changeGold(int amount);
  // False, with one warning per row, for a stored row InventoryRowCheck finds a problem with
  // (a count that is no number, a placement outside 0..12): it is skipped. Rows with ids or a
  // placement beyond 32 bits are skipped, with their warning, by the store as it reads them.
  bool UsableRow(const MetricsTypes::Inventory& row);
  void resetPlayerStats();
  void UpdatePlayerData();
  int getPlayerLevel();
  static int SortByLevel(const DictTypes::Levels& a, const DictTypes::Levels& b);
  void dressingEvent();

  // Ammunition and weapon slots, on the active slot.
  void refillAmmo();
  int getTotalAmmo();
  int getMaxAmmo();
  int getClipSize();
  int getClipAmmo();  // 0: a reload is due
  void spendBullet();
  void switchWeapon();

  // A toast asking for an item, at most once per item per 5 s; "" for the standard text.
  void itemNeededBanner(int itemId, const std::string& text);
  void resetLastNotify();

  void OnDressingEvent(std::shared_ptr<DressingEvent> ev);

  // Items. getPlayerEquipment first moves weapons found in the backpack into their slots.
  gearData getPlayerEquipment();
  float checkAvailableItems(int itemId);
  void removeInventoryItem(int itemId, float amount);

  // Stats and wear. fitItem previews an item in its slot (0: none); the four bonuses preview
  // level-up choices.
  statsData calcStuffStats(int fitItem, float attack_up, float speed_up, float health_up, float accuracy_up);
  statsData calcStuffStatsClear(int fitItem);
  void itemWear(int placementType, float multiplierValue);

 protected:
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;  // the last save
  void OnDestroy() override;          // unsubscribes only

 private:
  // Health, food, oxygen, energy and the three ammunition counts, in one transaction.
  void StoreVitals(DataManager& progress);
  // Seeds the survivor on the first run only; repairs a lost flag of a file that holds one.
  void FirstRunOrRepair();
  void FirstRun();
  // The static row of a stored row's item; null, with one warning per row, when there is none
  // or the row is not usable (UsableRow).
  std::shared_ptr<DictTypes::Equipment> StaticItemOf(const MetricsTypes::Inventory& row);
  // fighting: with the active weapon, the previewed bonuses and the starvation halving.
  statsData CalcStats(int fitItem, bool fighting, float attack_up, float speed_up, float health_up, float accuracy_up);
  void Profile();
  void Dressing();
  static bool MainWindowOpen();
  bool ChangeCurrency(const std::string& variable, int amount, HeroEvent::Status status);
  void ReportOddBalances();

  bool loaded_ = false;  // the stored state was read: only then may it be written back
  int sceneLoadedHandler_ = 0;
  bool listening_ = false;
  std::set<int> warnedRows_;  // rows already reported, for a missing static row or a problem
  InventoryRowCheck rowCheck_;
};

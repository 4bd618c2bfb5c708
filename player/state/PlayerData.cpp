#include "player/state/PlayerData.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/base/TextForm.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/InfoShowEvent.hpp"
#include "foundation/events/UpdateBalanceEvent.hpp"
#include "foundation/scenes/WindowRouter.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "foundation/utils/UNIXTime.hpp"
#include "player/state/CurrencyBalance.hpp"
#include "player/inventory/BackpackRow.hpp"
#include "player/state/GlobalServices.hpp"
#include "player/state/LevelRule.hpp"

using namespace GlobalServices;

namespace {
template <class T>
T Clamped(T value, T low, T high) {
  return value < low ? low : value > high ? high : value;
}
void RaiseHero(HeroEvent::Status status, int value) {
  auto ev = std::make_shared<HeroEvent>();
  ev->status = status;
  ev->value = value;
  Raise(std::move(ev));
}
// A stored number as an int: cut towards zero, saturated at the ends of the range.
int Truncated(const std::string& variable) { return Utils::SaturatingInt(Progress().GetVariable(variable).number); }
// a + b for values read from the file, which may sit at the ends of the int range.
int SaturatingSum(int a, int b) { return Utils::SaturatingInt(static_cast<double>(a) + b); }
}  // namespace

// ---- lifecycle ----

void PlayerData::Start() {
  food = Number("food");
  exp = Truncated("exp");
  health = Number("health");
  energy = Truncated("energy");
  oxygen = Truncated("oxygen");
  currentWeaponSlot = Truncated("active_weapon_slot");
  ReportOddBalances();
  loaded_ = true;

  oxygenMax = 100;
  energyMax = 13;
  UpdatePlayerData();
  if (health <= 0) {
    food = foodMax;
    health = healthMax;
  }
  if (energy > energyMax) energy = energyMax;
  Bus().AddListener<DressingEvent>(this, &PlayerData::OnDressingEvent);
  listening_ = true;

  FirstRunOrRepair();
  refillAmmo();

  // A scene switch is a natural save point: the last one before a quit may be long ago.
  engine::Handle<PlayerData> self(this);
  sceneLoadedHandler_ = gameObject().engine().scenes().AddSceneLoaded([self](engine::Scene&, engine::LoadSceneMode) {
    if (PlayerData* p = self.Get())
      if (DataManager* progress = FindProgress()) p->StoreVitals(*progress);
  });
}

// The flag alone does not decide: a flag that reads 0 (lost, NULL, not a number, or a
// "Variables" table made anew) in a file that already holds the survivor would seed the
// starting items a second time and take the gold back to 3.
void PlayerData::FirstRunOrRepair() {
  DataManager& progress = Progress();
  if (progress.GetVariable("game_initialized").number != 0) return;
  const std::size_t rows = progress.GetTableData<MetricsTypes::Inventory>().size();
  const double startTime = progress.GetVariable("game_start_time").number;
  // A "Variables" table made anew at this opening means a survivor whose named values were lost,
  // never a new game, even with an empty backpack.
  if (rows == 0 && startTime == 0 && !progress.variablesRecreated()) {
    FirstRun();
    return;
  }
  engine::Log::Warning("\"game_initialized\" is not set, but the progress holds the survivor (" +
                       std::to_string(rows) + " inventory rows, \"game_start_time\" " + TextForm::Of(startTime) +
                       "): flag restored, nothing seeded");
  progress.SetVariable("game_initialized", 1);
}

// Once per progress file. All of it is one transaction: a crash part-way leaves neither some of
// the items nor a half-set flag, and the next start seeds again from nothing.
void PlayerData::FirstRun() {
  DataManager& progress = Progress();
  const std::vector<int> items = RunState().initialItems;
  {
    DataManager::Transaction tx(progress);
    for (int id : items) {
      bool known = false;
      Dictionary().GetRowData<DictTypes::Equipment>(id, known);
      if (known) InsertBackpackRow(progress, id, 1.0f);
      else engine::Log::Warning("Starting item " + std::to_string(id) + " has no static row; not given");
    }
    progress.SetVariable("game_start_time", Utils::UNIXTime::Now());
    progress.SetVariable("game_initialized", 1);
    progress.SetVariable("gold_rubles", 3);
    tx.Commit();
  }
  engine::Log::Info("NEW GAME: " + std::to_string(items.size()) + " starting items, gold 3");
}

void PlayerData::Update() {
  minuteTimer += gameObject().engine().time().deltaTime;
  if (minuteTimer < 60) return;
  engine::Log::Info("CHECK GIVE ENERGY");
  minuteTimer = 0;
  StoreVitals(Progress());
}

void PlayerData::OnApplicationQuit() {
  if (!loaded_) return;
  if (DataManager* progress = FindProgress()) StoreVitals(*progress);
}

void PlayerData::OnDestroy() {
  if (sceneLoadedHandler_) gameObject().engine().scenes().RemoveSceneLoaded(sceneLoadedHandler_);
  sceneLoadedHandler_ = 0;
  // A bus already gone (the whole global object dying) holds nothing of ours any more.
  if (listening_)
    if (EventsServer* bus = BusIfAlive()) bus->RemoveListener<DressingEvent>(this, &PlayerData::OnDressingEvent);
  listening_ = false;
}

void PlayerData::StoreVitals(DataManager& progress) {
  if (!loaded_) return;
  DataManager::Transaction tx(progress);
  progress.SetVariable("health", health);
  progress.SetVariable("food", food);
  progress.SetVariable("oxygen", oxygen);
  progress.SetVariable("energy", energy);
  progress.SetVariable("ammo1", valueAmmo1);
  progress.SetVariable("ammo2", valueAmmo2);
  progress.SetVariable("ammo3", valueAmmo3);
  tx.Commit();
}

// ---- level ----

int PlayerData::SortByLevel(const DictTypes::Levels& a, const DictTypes::Levels& b) {
  return LevelRule::SortByLevel(a, b);
}

int PlayerData::getPlayerLevel() {
  return LevelRule::LevelFor(exp, Truncated("main_scenario_id"), Dictionary().GetTableData<DictTypes::Levels>());
}

void PlayerData::UpdatePlayerData() {
  const int newLevel = getPlayerLevel();
  const auto row = Dictionary().GetRowData<DictTypes::Levels>(newLevel);
  const float newHealthMax = std::trunc(calcStuffStats(0, 0, 0, 0, 0).health);
  level = newLevel;
  foodMax = static_cast<float>(row->food);
  expMax = row->xp;
  healthMax = newHealthMax;
  if (health > healthMax) health = healthMax;
}

void PlayerData::changeExp(int amount) {
  const int before = level;
  // Everything this changes in memory, put back when the write fails.
  const int oldExp = exp, oldExpMax = expMax;
  const float oldFoodMax = foodMax, oldHealthMax = healthMax, oldHealth = health;
  DataManager& progress = Progress();
  {
    // Experience and the health of a level-up are stored together or not at all.
    DataManager::Transaction tx(progress);
    try {
      if (exp < expMax) {
        exp = std::min(SaturatingSum(exp, amount), expMax);
        progress.SetVariable("exp", exp);
      }
      UpdatePlayerData();
      if (level != before) {
        health = healthMax;
        progress.SetVariable("health", health);
      }
      tx.Commit();
    } catch (...) {
      exp = oldExp;
      level = before;
      expMax = oldExpMax;
      foodMax = oldFoodMax;
      healthMax = oldHealthMax;
      health = oldHealth;
      throw;
    }
  }
  if (level != before) {
    Dressing();
    RaiseHero(HeroEvent::Status::GetLevel, level);
  }
  Profile();
}

// ---- vitals ----

void PlayerData::changeFood(float amount) {
  const float old = food;
  const float next = Clamped(old + amount, 0.0f, std::max(foodMax, 0.0f));
  engine::Log::Info("valFood:  " + TextForm::Of(amount));
  const bool starving = old > 0 && next == 0;
  std::string picture;
  if (starving) {
    // The picture of the last food item held, found before anything changes.
    picture = "Equipment/fries";
    for (const auto& row : Progress().GetTableData<MetricsTypes::Inventory>()) {
      const auto item = StaticItemOf(*row);
      if (item && item->colore_type == 31) picture = "Equipment/" + item->pic.value_or("");
    }
  }
  food = next;
  if (starving) {
    Dressing();
    auto toast = std::make_shared<InfoShowEvent>();
    toast->text = Text("hungry_banner");
    toast->image = picture;
    toast->duration = 3;
    Raise(std::move(toast));
  } else if (old == 0 && food > 0) {
    Dressing();
  }
  Profile();
}

void PlayerData::changeHealth(float amount) {
  if (amount <= 0 && MainWindowOpen()) {
    engine::Log::Info("SKIP HEALTH DOWN");
    return;
  }
  const float old = health;
  health = Clamped(old + amount, 0.0f, std::max(healthMax, 0.0f));
  if ((old > 0 && health == 0) || amount > 0) Dressing();
  Profile();
}

void PlayerData::changeEnergy(int amount) {
  engine::Log::Info("ADDING ENERGY:" + std::to_string(amount));
  const int old = energy;
  energy = Clamped(SaturatingSum(old, amount), 0, std::max(energyMax, 0));
  engine::Log::Info("WRITING ENERGY:" + std::to_string(energy));
  if ((old > 0 && energy == 0) || (old == 0 && energy > 0)) Dressing();
  Profile();
  RaiseStatus("energyChanged");
}

void PlayerData::changeoxygen(int amount) {
  const int old = oxygen;
  oxygen = Clamped(SaturatingSum(old, amount), 0, std::max(oxygenMax, 0));
  if ((old > 0 && oxygen == 0) || (old == 0 && oxygen > 0)) Dressing();
  Profile();
}

void PlayerData::resetPlayerStats() {
  DataManager& progress = Progress();
  {
    DataManager::Transaction tx(progress);
    progress.SetVariable("health", healthMax);
    progress.SetVariable("food", foodMax);
    progress.SetVariable("oxygen", oxygenMax);
    tx.Commit();
  }
  health = healthMax;
  food = foodMax;
  oxygen = oxygenMax;
  Dressing();
  Profile();
}

void PlayerData::OnDressingEvent(std::shared_ptr<DressingEvent>) {
  if (health <= healthMax) return;
  health = healthMax;
  RaiseStatus("CharParams");
  Profile();
}

// ---- currencies ----

bool PlayerData::changeMoney(int amount) { return ChangeCurrency("wood_rubles", amount, HeroEvent::Status::GetMoney); }

bool PlayerData::changeGold(int amount) { return ChangeCurrency("gold_rubles", amount, HeroEvent::Status::GetGold); }

bool PlayerData::ChangeCurrency(const std::string& variable, int amount, HeroEvent::Status status) {
  DataManager& progress = Progress();
  const double balance = progress.GetVariable(variable).number;
  const auto changed = CurrencyBalance::Changed(balance, amount);
  if (!changed) {
    engine::Log::Warning("PlayerData: " + variable + " " + TextForm::Of(balance) + " cannot take " +
                         std::to_string(amount) + "; refused, nothing written");
    return false;
  }
  progress.SetVariable(variable, *changed);
  Raise(std::make_shared<UpdateBalanceEvent>());
  RaiseHero(status, amount);
  return true;
}

// A balance another program or an old bug left outside what the game writes: reported once,
// kept as it is.
void PlayerData::ReportOddBalances() {
  for (const char* variable : {"wood_rubles", "gold_rubles"}) {
    const double balance = Progress().GetVariable(variable).number;
    const std::string problem = CurrencyBalance::Problem(balance);
    if (!problem.empty())
      engine::Log::Warning("PlayerData: the stored " + std::string(variable) + " " + TextForm::Of(balance) + " is " +
                           problem + "; left as stored");
  }
}

// ---- notices ----

void PlayerData::dressingEvent() { Dressing(); }

void PlayerData::Dressing() {
  auto ev = std::make_shared<DressingEvent>();
  ev->status = true;
  Raise(std::move(ev));
}

void PlayerData::Profile() { RaiseStatus("Profile"); }

bool PlayerData::MainWindowOpen() {
  // A scene without "Windows" or without its router has no window open.
  IWindowRouter* router = FindWindowRouter(engine::Engine::Current());
  return router && router->CheckOpened();
}

void PlayerData::itemNeededBanner(int itemId, const std::string& text) {
  if (itemId == lastItemNotify) return;
  const auto item = Dictionary().GetRowData<DictTypes::Equipment>(itemId);
  lastItemNotify = itemId;
  auto toast = std::make_shared<InfoShowEvent>();
  toast->image = "Equipment/" + item->pic.value_or("");
  toast->text = (text.empty() ? Text("need_item_banner") : text) + " <color=#FF9900>" + item->name.value_or("") + "</color>";
  toast->duration = 3;
  Raise(std::move(toast));
  Invoke("resetLastNotify", 5.0f);
}

void PlayerData::resetLastNotify() { lastItemNotify = 0; }

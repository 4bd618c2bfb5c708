/*
 * Runs a chest's cycle of full, searched and refilling, with the state kept in table rows so that
 * it outlives the scene. Start prepares the key and the display, then ChestInit reads the rows or
 * creates the first one. The end of a search leads to ResetChest, which draws and stores the next
 * prize at once and starts the countdown. The prize therefore lies in lootDrop during the whole
 * countdown, and the object's tag tells a full chest from a refilling one.
 */
#include "combat/loot/GenericResourceHandler.hpp"

#include <cstdint>

#include "combat/CombatServices.hpp"
#include "combat/loot/ChestRules.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/view/Outline.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/global/Services.hpp"
#include "level/manager/GameManager.hpp"
#include "level/world/PlacedObjectKey.hpp"

namespace {

using Row = MetricsTypes::GenericChestsOpenTime;

// StopRoutine and StartRoutine must use the same name, or a restart would leave the old countdown
// running.
constexpr const char* kCountdown = "UpdateChest";

// Stored times are whole UTC seconds.
std::int64_t Now() { return engine::Clock::Current().NowUnix(); }

using CombatServices::KnownItem;

std::string IdList(const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) text += (text.empty() ? "" : ", ") + std::to_string(id);
  return text;
}

}  // namespace

// The order matters: MakeDisplay needs gameManager, and ChestInit needs both chestID and the
// display it shows or hides.
void GenericResourceHandler::Start() {
  engine::GameObject& go = gameObject();
  engine::Engine& engine = go.engine();
  if (engine::GameObject* director = engine.FindWithTag("GameManager")) gameManager = director->GetComponent<GameManager>();
  const engine::Scene* active = engine.scenes().activeScene();
  // The position is read once, here. A chest whose key changes finds no row and starts full with a
  // new prize.
  chestID = PlacedObjectKey(active ? active->name() : "", go.transform().position());
  go.SetTag("DeadEnemyWithLoot");
  if (EventsServer* bus = Services::EventsServer())
    bus->AddListener<SearchCorpseEvent>(this, &GenericResourceHandler::OnSearchCorpseEvent);
  MakeDisplay();
  ChestInit();
}

void GenericResourceHandler::OnDestroy() {
  // The display is an object of its own and may already have been destroyed when the chest goes,
  // hence the check for life.
  engine::GameObject* display = chestTimer.Get();
  if (display && display->IsAlive()) display->engine().Destroy(display);
}

void GenericResourceHandler::MakeDisplay() {
  engine::GameObject& go = gameObject();
  GameManager* director = gameManager.Get();
  engine::GameObject* original = director ? director->chestTimer.Get() : nullptr;
  const auto* collider = go.GetComponent<engine::Collider>();
  if (!original || !collider) {
    engine::Log::Warning("Generic chest '" + go.name() + "': no " +
                         (!director ? "GameManager" : !original ? "GameManager.chestTimer" : "collider") +
                         "; its countdown shows nowhere");
    return;
  }
  engine::GameObject* display = go.engine().Instantiate(*original);
  if (!display) return;  // refused and logged by the engine
  glm::vec3 at = go.transform().position();
  // Extents are half sizes: a collider 1 m high on a chest at height 0 puts the display at 0 + 0.5
  // + 1.5 = 2 m.
  at.y += collider->bounds().extents.y + kTimerLift;
  display->transform().SetPosition(at);
  chestTimer = display;
  // A missing child or TextMesh gives null; CountdownStep then skips that label and the countdown
  // goes on.
  auto label = [display](const char* name) -> engine::TextMesh* {
    engine::GameObject* child = MegaBehavior::GetChild(name, display);
    return child ? child->GetComponent<engine::TextMesh>() : nullptr;
  };
  chestTimerText = label(kLabel1);
  chestTimerText2 = label(kLabel2);
}

void GenericResourceHandler::ShowDisplay(bool shown) {
  if (engine::GameObject* display = chestTimer.Get()) display->SetActive(shown);
}

int GenericResourceHandler::GenerateLootForChest() {
  std::vector<int> skipped;
  const int prize = ChestRules::DrawPrize(chestPrizes, gameObject().engine().random(), KnownItem, &skipped);
  // Every refill draws from the same chestPrizes, so without the flag the same ids would be logged
  // after each search.
  if (!skipped.empty() && !reportedUnknownPrizes_) {
    reportedUnknownPrizes_ = true;
    engine::Log::Warning("Generic chest '" + gameObject().name() + "': prizes without an Equipment row left out: " +
                         IdList(skipped));
  }
  AddItem(prize);  // 0, nothing drawn, adds nothing
  return prize;
}

void GenericResourceHandler::ChestInit() {
  const std::int64_t now = Now();
  bool found = false;
  bool ready = false;
  DataManager* progress = Services::Metrics();
  if (progress && !chestID.empty()) {
    std::vector<int> unknown;
    for (const auto& row : progress->GetTableData<Row>()) {
      // A row without a chest_id compares as "", which cannot match because chestID is not empty
      // here.
      if (row->chest_id.value_or("") != chestID) continue;
      found = true;
      if (KnownItem(row->item_id)) AddItem(row->item_id);
      else if (row->item_id != 0) unknown.push_back(row->item_id);  // 0: stored without a prize
      const ChestRules::StartState state = ChestRules::FromOpenTime(row->open_time, now);
      // One past row is enough. With one row past and the last one 20 s ahead, chestCurrentTimer
      // is 20 but the chest is full and no countdown starts.
      ready = ready || state.ready;
      chestCurrentTimer = state.timer;  // the last row's stands
    }
    if (!unknown.empty())
      engine::Log::Warning("Generic chest '" + gameObject().name() + "': stored items without an Equipment row left out: " +
                           IdList(unknown));
  }
  if (!found) {
    const int prize = GenerateLootForChest();
    if (progress && !chestID.empty()) {
      auto row = std::make_shared<Row>();
      // Stored as now, the row reads as ready from the next second on. A start within the same
      // second gives a timer of 0, which the first countdown step turns into full.
      row->open_time = now;
      row->item_id = prize;
      row->chest_id = chestID;
      progress->AddRowData(row);
    }
    ready = true;
  }
  if (ready) {
    ShowDisplay(false);
    gameObject().SetTag("DeadEnemyWithLoot");
  } else {
    // Display and tag are set before UpdateChest because its first step runs at once: with a timer
    // of 0 it hides the display and tags the chest full, which setting them afterwards would undo.
    ShowDisplay(true);
    gameObject().SetTag("Chest");
    UpdateChest();
  }
  chestStatus = ChestStatus::Closed;
}

void GenericResourceHandler::OnSearchCorpseEvent(std::shared_ptr<SearchCorpseEvent> ev) {
  // Searches of other objects arrive here too and must not refill this chest.
  if (!ev || ev->status != SearchCorpseEvent::Status::EndSearch || ev->gameObject.Get() != &gameObject()) return;
  lootDrop = ev->lootItems ? ev->lootItems : NewLootList();
  if (auto* outline = gameObject().GetComponent<engine::Outline>()) outline->SetHighlighted(false);
  ResetChest();
}

void GenericResourceHandler::ResetChest() {
  // A fresh list: the one the search handed back may still be held by the window that showed it.
  lootDrop = NewLootList();
  const int prize = GenerateLootForChest();
  DataManager* progress = Services::Metrics();
  if (progress && !chestID.empty()) {
    // Taken once, so that rows sharing the key get the same time. At 1000 with a reload of 30 it
    // is 1030: a scene start at 1012 counts down 18 s, one at 1031 finds the chest full.
    const std::int64_t full = ChestRules::RefillTime(Now(), chestReloadTime);
    // Groups the updates of rows sharing the key, committed together after the loop.
    DataManager::Transaction tx(*progress);
    for (const auto& stored : progress->GetTableData<Row>()) {
      if (stored->chest_id.value_or("") != chestID) continue;
      auto row = std::make_shared<Row>();
      // The stored id is carried over so that the update concerns the existing row.
      row->id = stored->id;
      row->open_time = full;
      row->item_id = prize;
      row->chest_id = chestID;
      progress->UpdateRowData(row);
    }
    tx.Commit();
  }
  // Set from the reload time and not from the rows, so the chest also refills without a
  // DataManager or a key.
  chestCurrentTimer = chestReloadTime;
  ShowDisplay(true);
  gameObject().SetTag("Chest");
  chestStatus = ChestStatus::Closed;
  UpdateChest();
}

void GenericResourceHandler::UpdateChest() {
  // One countdown at a time: a second would step the same timer twice a second.
  StopRoutine(kCountdown);
  // The routine receives a handle, since the chest can be destroyed while it waits.
  StartRoutine(kCountdown, CountdownRoutine(this));
}

// The timer is lowered before it is shown. From 30 the first step shows "29" at once, "0" appears
// after 29 s, and the step at 30 s finds the timer below 1 and makes the chest full.
bool GenericResourceHandler::CountdownStep() {
  if (chestCurrentTimer >= 1) {
    --chestCurrentTimer;
    const std::string text = ConvertTime(chestCurrentTimer);
    if (engine::TextMesh* label = chestTimerText.Get()) label->text = text;
    if (engine::TextMesh* label = chestTimerText2.Get()) label->text = text;
    return false;
  }
  ShowDisplay(false);
  gameObject().SetTag("DeadEnemyWithLoot");
  return true;
}

engine::Routine GenericResourceHandler::CountdownRoutine(engine::Handle<GenericResourceHandler> self) {
  for (;;) {
    // Resolved again after each wait; a pointer kept across co_await could outlive the chest.
    GenericResourceHandler* me = self.Get();
    if (!me) co_return;
    const bool finished = me->CountdownStep();
    co_await engine::WaitForSeconds{1.0f};
    if (finished) {
      co_await engine::NextFrame{};
      co_return;
    }
  }
}

std::string GenericResourceHandler::ConvertTime(int secs) { return ChestRules::ConvertTime(secs); }

// Changes chestStatus alone; tag, display and countdown stay as they are.
void GenericResourceHandler::ChestOpenClose(bool open) { chestStatus = open ? ChestStatus::Opened : ChestStatus::Closed; }

// The chest mode of the character base: a chest's start from its stored refill time, the lid,
// the prize, the refill countdown, and the felled tree. The time rules are ChestRules'.
#include <cstdint>
#include <string>
#include <vector>

#include "combat/CombatServices.hpp"
#include "combat/characters/BaseCharacterManager.hpp"
#include "combat/loot/ChestRules.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/global/Services.hpp"

namespace {

using Row = MetricsTypes::ChestsOpenTime;

// The countdown is started and stopped under this one name; if the two differed, a second
// countdown could run beside the first.
constexpr const char* kCountdown = "UpdateChest";

std::int64_t Now() { return engine::Clock::Current().NowUnix(); }

using CombatServices::KnownItem;

void AddPrize(LootList& loot, int itemID) {
  auto row = std::make_shared<MetricsTypes::Inventory>();
  row->item_id = itemID;
  row->placement = 0;
  row->count = "1";
  loot->push_back(row);
}

const char* LidState(BaseCharacterManager::ChestType type) {
  switch (type) {
    case BaseCharacterManager::ChestType::Metal: return "Metal";
    case BaseCharacterManager::ChestType::Safe: return "Safe";
    // A tree would also land here, but ChestOpenClose returns before asking for its lid.
    default: return "Wood";
  }
}

// Writes the chest's row; a row gone from the file since the start is made again, so the
// refill time is never lost.
void StoreRow(int characterID, std::int64_t openTime, int itemID) {
  DataManager* metrics = Services::Metrics();
  if (!metrics) return;
  auto row = std::make_shared<Row>();
  row->id = characterID;
  row->open_time = openTime;
  row->item_id = itemID;
  bool found = false;
  // Only the flag is wanted: it chooses between updating the row and adding it.
  metrics->GetRowData<Row>(characterID, found);
  if (found) metrics->UpdateRowData(row);
  else metrics->AddRowData(row);
}

}  // namespace

int BaseCharacterManager::GenerateLootForChest() {
  std::vector<int> skipped;
  // Ids that KnownItem rejects are collected in skipped and only reported: 4 and 9 give the text
  // "4, 9". The draw itself may still yield 0.
  const int prize = ChestRules::DrawPrize(chestPrizes, gameObject().engine().random(), KnownItem, &skipped);
  if (!skipped.empty()) {
    std::string ids;
    for (int id : skipped) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
    engine::Log::Warning("Chest '" + gameObject().name() + "': prizes without an item row are left out: " + ids);
  }
  if (prize != 0) AddPrize(lootDrop, prize);
  return prize;
}

// Settles contents first, then readiness. A stored row gives back its own prize and time, so
// restarting does not draw anew; a chest without a row draws now and is stored with the current
// time.
void BaseCharacterManager::ChestInit() {
  if (chestStarted_) return;  // once per start in the scene: a second signal would add a second prize
  chestStarted_ = true;
  if (chestType == ChestType::Tree) {
    GenerateLootForChest();
    return;
  }
  const std::int64_t now = Now();
  ChestRules::StartState start;
  bool found = false;
  // Chests with id 0 share no row: the lookup is skipped, which leads to the drawing branch, and
  // nothing is written there either.
  DataManager* metrics = characterID != 0 ? Services::Metrics() : nullptr;
  std::shared_ptr<Row> stored = metrics ? metrics->GetRowData<Row>(characterID, found) : nullptr;
  if (found && stored) {
    // A stored id of 0 means that no prize was drawn, so the chest starts empty without a warning.
    if (stored->item_id >= 1) {
      if (KnownItem(stored->item_id)) AddPrize(lootDrop, stored->item_id);
      else
        engine::Log::Warning("Chest '" + gameObject().name() + "': the stored prize " + std::to_string(stored->item_id) +
                             " has no item row; it is not given");
    }
    start = ChestRules::FromOpenTime(stored->open_time, now);
  } else {
    const int prize = GenerateLootForChest();
    if (characterID != 0) StoreRow(characterID, now, prize);
  }

  // Ready chests carry the tag "Enemy", the same state the countdown ends in; waiting ones carry
  // "Chest" and show their timer.
  if (start.ready) {
    chestCurrentTimer = 0;
    if (engine::GameObject* t = chestTimer.Get()) t->SetActive(false);
    gameObject().SetTag("Enemy");
  } else {
    chestCurrentTimer = start.timer;
    if (engine::GameObject* t = chestTimer.Get()) t->SetActive(true);
    gameObject().SetTag("Chest");
    UpdateChest();
  }
  chestStatus = ChestStatus::Closed;
}

void BaseCharacterManager::ChestOpenClose(bool open) {
  if (chestType == ChestType::Tree) {
    if (engine::Rigidbody* body = rb.Get()) body->isKinematic = false;  // falls under physics
    // The tree has 5 seconds to fall before it is frozen.
    MakeChoppedTree(5);
    auto ev = std::make_shared<HeroEvent>();
    ev->status = HeroEvent::Status::GetWood;
    ev->value = 1;
    CombatServices::Raise(ev);
    return;
  }
  // The lid states follow "SpeedMultiplier": forward from the start, backward from the end.
  if (engine::Animator* a = animator.Get()) {
    a->SetFloat("SpeedMultiplier", open ? 1.0f : -1.0f);
    // Closing starts at the end of the clip (1.0) and plays with speed -1, so the lid runs back to
    // the start; opening runs from 0.0 with speed 1.
    a->Play(LidState(chestType), -1, open ? 0.0f : 1.0f);
  }
  if (open) {
    // Gives the opened chest the lootable tag; closing does not take it back, so ResetChest sets
    // "Chest" itself.
    HighlightBody();
    chestStatus = ChestStatus::Opened;
  } else {
    chestStatus = ChestStatus::Closed;
  }
}

void BaseCharacterManager::ResetChest() {
  lootDrop = NewLootList();  // the search's own (empty) list stays the search's
  const int prize = GenerateLootForChest();
  // Stores the moment of the refill rather than the seconds left, so ChestInit can work out the
  // remaining time from the clock.
  if (characterID != 0) StoreRow(characterID, ChestRules::RefillTime(Now(), chestReloadTime), prize);
  chestCurrentTimer = chestReloadTime;
  // Restored together with isActive; with hp still at zero the next HPCheck would open the chest
  // again at once.
  hp = dictHP;
  isActive = true;
  if (engine::GameObject* t = chestTimer.Get()) t->SetActive(true);
  gameObject().SetTag("Chest");
  ChestOpenClose(false);
  // Needs chestCurrentTimer set beforehand, because the first step is taken immediately: a reload
  // time of 30 shows 29 right away.
  UpdateChest();
  chestStatus = ChestStatus::Closed;
}

void BaseCharacterManager::UpdateChest() {
  StopRoutine(std::string_view(kCountdown));  // one countdown at a time
  StartRoutine(kCountdown, UpdateChestRoutine(this));
}

// Lowers the timer once a second and unlocks the chest one step after it reaches zero. From 2 it
// shows 1 at once, 0 after one second, and after two seconds hides the timer and sets "Enemy", so
// the wait equals the starting value.
engine::Routine BaseCharacterManager::UpdateChestRoutine(engine::Handle<BaseCharacterManager> self) {
  BaseCharacterManager* me = self.Get();
  if (!me || !me->isChest || me->chestType == ChestType::Tree) co_return;
  for (;;) {
    // Resolved anew in each round, since the chest may be destroyed during a wait.
    me = self.Get();
    if (!me) co_return;
    bool finished = false;
    if (me->chestCurrentTimer >= 1) {
      me->chestCurrentTimer -= 1;
      if (engine::TextMesh* label = me->chestTimerText.Get()) label->text = std::to_string(me->chestCurrentTimer);
    } else {
      if (engine::GameObject* t = me->chestTimer.Get()) t->SetActive(false);
      me->gameObject().SetTag("Enemy");
      finished = true;
    }
    co_await engine::WaitForSeconds{1.0f};
    if (finished) {
      co_await engine::NextFrame{};
      co_return;
    }
  }
}

void BaseCharacterManager::MakeChoppedTree(int dropTime) { StartRoutine(ChoppedTreeRoutine(this, dropTime)); }

engine::Routine BaseCharacterManager::ChoppedTreeRoutine(engine::Handle<BaseCharacterManager> self, int dropTime) {
  // The handle is resolved only after the wait, so a tree removed by a finished search in the
  // meantime ends the routine quietly.
  co_await engine::WaitForSeconds{static_cast<float>(dropTime)};
  BaseCharacterManager* me = self.Get();
  if (!me) co_return;
  // Frozen where it lies, blocking nobody.
  if (engine::CapsuleCollider* c = me->coll.Get()) {
    c->SetEnabled(false);
    c->isTrigger = true;
  }
  // No wait separates this from switching off the collider, so the body gets no time to sink
  // through the ground.
  if (engine::Rigidbody* body = me->rb.Get()) body->isKinematic = true;
}

#pragma once
// The test world of chests and trees: the characters' world with chests made as a scene makes
// them (fields set before creation, the built "Animators/Chest", a "timer" child with a label),
// the game's start signal, the search's end, stored rows, and frames of exactly 0.25 s with the
// wall clock moved along in whole seconds.
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/TextMesh.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "tests/support/combat/CombatWorld.hpp"

namespace combat_test {

struct ChestContent {
  std::string name = "Chest";
  BaseCharacterManager::ChestType type = BaseCharacterManager::ChestType::Wood;
  int characterID = 7;
  std::vector<int> prizes{5, 7, 9};
  bool timer = true;  // a "timer" child
  bool label = true;  // with a text label under it
  LootList loot;      // the content's own loot, before the prize
};

class ChestWorld {
 public:
  using Row = MetricsTypes::ChestsOpenTime;
  static constexpr float kFrame = 0.25f;  // four frames a second, exactly

  CombatWorld w;

  // Unbooted, a test can put a progress file in place first; then Boot().
  explicit ChestWorld(bool boot = true) {
    if (boot) Boot();
  }
  void Boot() { w.Boot(); }

  engine::Engine& engine() { return w.engine(); }
  engine::FakeClock& Clock() { return *w.pw.world.clock; }
  std::int64_t Now() { return Clock().NowUnix(); }

  CharacterManager* AddChest(const ChestContent& content) {
    engine::GameObject* go = engine().CreateObject(content.name);
    go->SetActive(false);  // created as a scene loads it: fields first, then the wake
    go->SetTag("Enemy");
    go->AddComponent<engine::Animator>()->SetController(w.Controller("Animators/Chest"));
    go->AddComponent<engine::CapsuleCollider>();
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    go->AddComponent<engine::Outline>();
    if (content.timer) {
      engine::GameObject* timer = engine().CreateObject("timer", go);
      if (content.label) engine().CreateObject("Label", timer)->AddComponent<engine::TextMesh>();
    }
    auto* c = go->AddComponent<CharacterManager>();
    c->isChest = true;
    c->chestType = content.type;
    c->characterID = content.characterID;
    c->chestPrizes = content.prizes;
    c->itemsWhichOpenChest = {45};
    c->hp = c->dictHP = 30.0f;
    if (content.loot) c->lootDrop = content.loot;
    go->SetActive(true);
    return c;
  }

  // The survivor's start signal, heard by every character.
  void Ready() {
    auto ev = std::make_shared<HeroEvent>();
    ev->status = HeroEvent::Status::Ready;
    w.Bus().Invoke(ev);
  }

  // Hit open: the hit points reach 0 and the check runs.
  void Open(CharacterManager* c) {
    c->hp = 0.0f;
    c->HPCheck();
  }

  // The end of a search of `c` leaving `left`.
  void EndSearch(CharacterManager* c, LootList left) {
    auto ev = std::make_shared<SearchCorpseEvent>();
    ev->status = SearchCorpseEvent::Status::EndSearch;
    ev->gameObject = &c->gameObject();
    ev->lootItems = std::move(left);
    w.Bus().Invoke(ev);
  }

  // `seconds` of play: frames of game time, the wall clock moved with them.
  void Seconds(int seconds) {
    for (int s = 0; s < seconds; ++s) {
      w.Frames(4, kFrame);
      Clock().Advance(1);
    }
  }

  std::shared_ptr<Row> Stored(int id) {
    bool found = false;
    auto row = w.Progress().GetRowData<Row>(id, found);
    return found ? row : nullptr;
  }
  void Store(int id, std::int64_t openTime, int item) {
    auto row = std::make_shared<Row>();
    row->id = id;
    row->open_time = openTime;
    row->item_id = item;
    w.Progress().AddRowData(row);
  }
  std::size_t StoredCount() { return w.Progress().GetTableData<Row>().size(); }

  static std::string Label(CharacterManager* c) {
    engine::TextMesh* t = c->chestTimerText.Get();
    return t ? t->text : "(none)";
  }
  static bool TimerShown(CharacterManager* c) {
    engine::GameObject* t = c->chestTimer.Get();
    return t && t->activeSelf();
  }
  static std::vector<int> Items(const LootList& loot) {
    std::vector<int> ids;
    for (const auto& row : *loot) ids.push_back(row->item_id);
    return ids;
  }
};

}  // namespace combat_test

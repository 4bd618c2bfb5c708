// The survivor's death and the way back: the death check, the items a death takes with the
// body's record, the restore of that body in its scene, the restart chosen in the game-over
// window and the summary of a raid still running at a scene start.
//
// A death's store work (the taken rows deleted, both corpse variables, the vitals) and a
// restart's (the taken rows added back, the base) are one transaction each: killed at any
// moment, the file holds the state before or after, never half. The events sent inside go out
// after the commit; on a rollback they are dropped and what the work changed in memory is put
// back, so memory and file agree.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/CombatServices.hpp"
#include "combat/player/DeathRules.hpp"
#include "combat/player/PlayerCorpse.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/view/AudioListener.hpp"
#include "engine/view/Camera.hpp"
#include "engine/view/FollowCamera.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "engine/view/ThirdPersonInput.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/DictWorld.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/GameOverEvent.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "level/manager/GameManager.hpp"
#include "level/world/RaidLength.hpp"
#include "player/state/PlayerData.hpp"

namespace {

template <class C>
void Disable(engine::GameObject* go) {
  if (!go) return;
  if (auto* c = go->GetComponent<C>()) c->SetEnabled(false);
}

// Runs `work` in one transaction of the progress store. When the work or the commit fails, the
// file is as before, the events sent inside are dropped, `undo` puts memory back and the error
// passes on. A listener's error while the held events go out comes after the commit: the data
// stands and nothing is undone. The marker held first in the transaction tells the two apart:
// it runs at the commit, before the held events.
template <class Work, class Undo>
void AllOrNothing(DataManager& store, Work&& work, Undo&& undo) {
  auto committed = std::make_shared<bool>(false);
  try {
    DataManager::Transaction tx(store);
    if (EventsServer* bus = Services::EventsServer(); bus && bus->deferredSends().holding())
      bus->deferredSends().Hold([committed] { *committed = true; });
    work();
    tx.Commit();
    *committed = true;
  } catch (...) {
    if (!*committed) undo();
    throw;
  }
}

// What the death's store work changes in memory besides the file: the player state's vitals
// and maxima, and the list of the taken items.
class DeathMemory {
 public:
  DeathMemory(PlayerData& data, const LootList& taken)
      : data_(data),
        taken_(taken),
        takenBefore_(*taken),
        level_(data.level),
        expMax_(data.expMax),
        oxygen_(data.oxygen),
        health_(data.health),
        food_(data.food),
        healthMax_(data.healthMax),
        foodMax_(data.foodMax) {}

  void Restore() const {
    *taken_ = takenBefore_;
    data_.level = level_;
    data_.expMax = expMax_;
    data_.oxygen = oxygen_;
    data_.health = health_;
    data_.food = food_;
    data_.healthMax = healthMax_;
    data_.foodMax = foodMax_;
  }

 private:
  PlayerData& data_;
  LootList taken_;
  std::vector<std::shared_ptr<MetricsTypes::Inventory>> takenBefore_;
  int level_, expMax_, oxygen_;
  float health_, food_, healthMax_, foodMax_;
};

std::shared_ptr<MetricsTypes::Inventory> CopyOf(const MetricsTypes::Inventory& row) {
  auto copy = std::make_shared<MetricsTypes::Inventory>();
  copy->id = 0;
  copy->item_id = row.item_id;
  copy->placement = row.placement;
  copy->count = row.count;
  return copy;
}

}  // namespace

void PlayerManager::HPCheck() {
  if (!isActive || hp > 0) return;
  // First: the death is handled once, and whoever hears Died sees the survivor dead.
  isActive = false;
  if (engine::Animator* a = animator.Get()) a->CrossFade("Die", 0.3f);
  if (engine::ThirdPersonController* controller = playerController.Get()) {
    controller->lockMovement = true;
    controller->SetEnabled(false);
  }
  // Died goes out now, ahead of the store work and outside its transaction: the router opens
  // the game-over window on a survivor at 0 hit points still holding everything, and a failed
  // write below, which drops the events sent inside the transaction, cannot leave the survivor
  // dead without that window.
  auto died = std::make_shared<HeroEvent>();
  died->status = HeroEvent::Status::Died;
  if (EventsServer* bus = Services::EventsServer()) bus->Invoke(died);

  DataManager* metrics = Services::Metrics();
  PlayerData* data = Services::Get(&Global::PlayerData, "PlayerData");
  if (metrics && data) {
    const DeathMemory before(*data, lootDropWithPlacementForOrlend);
    try {
      // The vitals of the new life, the taken rows and the record: one transaction. The
      // equipment refresh that resetPlayerStats asks for (DressingEvent) runs at the commit, and
      // sets the full hit points and releases the movement lock unless a search runs.
      AllOrNothing(
          *metrics,
          [&] {
            data->UpdatePlayerData();
            data->resetPlayerStats();
            GeneratePlayerLootAndUpdateStats(true);
          },
          [&] { before.Restore(); });
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("PLAYER DEATH NOT STORED: ") + e.what());
    }
  }
  HighlightBody();
}

void PlayerManager::GeneratePlayerLootAndUpdateStats(bool deleteFromMetrics) {
  DataManager* metrics = Services::Metrics();
  DataManager* dictionary = Services::Dictionary();
  PlayerData* data = Services::Get(&Global::PlayerData, "PlayerData");
  if (!metrics || !dictionary || !data) return;
  engine::Scene* active = gameObject().engine().sceneList().activeScene();
  const std::string scene = active ? active->name() : std::string();
  const DeathMemory before(*data, lootDropWithPlacementForOrlend);
  AllOrNothing(
      *metrics,
      [&] {
        PlayerCorpse corpse;
        const glm::vec3 at = gameObject().transform().position();
        corpse.pos = {at.x, at.y, at.z};
        for (const auto& row : metrics->GetTableData<MetricsTypes::Inventory>()) {
          bool known = false;
          const auto item = dictionary->GetRowData<DictTypes::Equipment>(row->item_id, known);
          if (!known) {
            // A row the static data does not know is nobody's to take: it stays for a later
            // dictionary, as the other readers of stored rows leave it.
            engine::Log::Warning("Inventory row " + std::to_string(row->id) + " holds item " +
                                 std::to_string(row->item_id) + ", which has no static row; kept at death");
            continue;
          }
          if (!DeathRules::TakenAtDeath(item->place_type, item->strength_type)) continue;
          lootDropWithPlacementForOrlend->push_back(CopyOf(*row));
          if (deleteFromMetrics) metrics->DeleteRowData<MetricsTypes::Inventory>(row->id);
        }
        // Only the position goes into the record: the body restored from it holds nothing, as
        // the taken items come back through the game-over window's RestartWithAmmo, and a
        // record listing them too would give them twice.
        metrics->SetVariable("player_corpse_position", corpse.ToJson());
        metrics->SetVariable("player_corpse_scene", scene);
        data->UpdatePlayerData();
        data->resetPlayerStats();
      },
      [&] { before.Restore(); });
}

void PlayerManager::OnRestartEvent(std::shared_ptr<GameOverEvent> ev) {
  if (!ev) return;
  const bool withAmmo = ev->status == GameOverEvent::Status::RestartWithAmmo;
  if (!withAmmo && ev->status != GameOverEvent::Status::Restart) {
    engine::Log::Warning("RESTART REFUSED: unknown game-over choice " + std::to_string(static_cast<int>(ev->status)));
    return;
  }
  Variables* run = Services::Variables();
  DataManager* metrics = Services::Metrics();
  EventsServer* bus = Services::EventsServer();
  if (!run || !metrics || !bus) return;

  // What the restart changes in memory, put back when its store work rolls back: then the
  // survivor can still choose again, and nothing taken is lost with this scene.
  const std::string previousScene = run->previousScene;
  const bool onRaid = run->playerOnRaid;
  // The next scene then places the survivor at the base's spawn point.
  run->previousScene = "";
  // A second choice in this scene does nothing here.
  bus->RemoveListener<GameOverEvent>(this, &PlayerManager::OnRestartEvent);
  try {
    AllOrNothing(
        *metrics,
        [&] {
          if (withAmmo) {
            // The taken items come back where they were; the file gives each a new id.
            for (const auto& row : *lootDropWithPlacementForOrlend)
              if (row) metrics->AddRowData(CopyOf(*row));
          } else {
            // The items stay lost and the raid ends without its summary.
            run->playerOnRaid = false;
          }
          if (Utils::SaturatingInt(metrics->GetVariable("current_base").number) == 0)
            metrics->SetVariable("current_base", 1);
        },
        [&] {
          run->previousScene = previousScene;
          run->playerOnRaid = onRaid;
          bus->AddListener<GameOverEvent>(this, &PlayerManager::OnRestartEvent);
        });
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("RESTART NOT STORED: ") + e.what());
    return;
  }

  DataManager* dictionary = Services::Dictionary();
  if (!dictionary) return;
  const int base = Utils::SaturatingInt(metrics->GetVariable("current_base").number);
  const DeathRules::RestartScene target = DeathRules::SceneFor(dictionary->GetTableData<DictTypes::StartZones>(), base);
  if (target.fellBack)
    engine::Log::Warning("RESTART: base " + std::to_string(base) + " has no start zone; loading base 1's scene");
  if (target.scene.empty()) {
    engine::Log::Error("RESTART: no start zone of base " + std::to_string(base) + " or base 1; no scene is loaded");
    return;
  }
  if (SceneLoader* loader = Services::SceneLoader()) loader->Load(target.scene);
}

void PlayerManager::CheckAndInstantiatePlayerDeadBody() {
  DataManager* metrics = Services::Metrics();
  if (!metrics) return;
  engine::Engine& engine = gameObject().engine();
  engine::Scene* active = engine.sceneList().activeScene();
  const std::string scene = metrics->GetVariable("player_corpse_scene").text.value_or("");
  if (scene.empty() || !active || scene != active->name()) return;

  // The record first: a body that cannot be placed is not made at all.
  const std::string text = metrics->GetVariable("player_corpse_position").text.value_or("");
  std::string why;
  std::optional<PlayerCorpse> corpse = PlayerCorpse::FromJson(text, &why);
  if (!corpse) {
    print("PLAYER BODY NOT RESTORED", "player_corpse_position", why);
    return;
  }
  GameManager* gm = gameManager.Get();
  engine::GameObject* templ = gm ? gm->player.Get() : nullptr;
  if (!templ) {
    print("PLAYER BODY NOT RESTORED", "no player template");
    return;
  }
  engine::GameObject* copy = engine.Instantiate(*templ);
  if (!copy) return;
  engine::GameObject* main = copy->Find("PlayerMain");
  PlayerManager* body = main ? main->GetComponent<PlayerManager>() : nullptr;
  if (!body) {
    print("PLAYER BODY NOT RESTORED", "the template has no \"PlayerMain\" with its character");
    engine.Destroy(copy);
    return;
  }
  body->isDummy = true;
  main->SetName("PlayerDeadBody");
  if (!copy->activeSelf()) copy->SetActive(true);

  engine::GameObject* camera = copy->Find(engine::ThirdPersonController::kCameraName);
  Disable<engine::FollowCamera>(camera);
  Disable<engine::Camera>(camera);
  Disable<engine::AudioListener>(camera);
  Disable<engine::ThirdPersonInput>(main);
  Disable<engine::ThirdPersonController>(main);
  if (auto* c = main->GetComponent<engine::CapsuleCollider>()) {
    c->SetEnabled(false);
    c->isTrigger = true;
  }
  if (auto* r = main->GetComponent<engine::Rigidbody>()) r->isKinematic = true;
  if (auto* a = main->GetComponent<engine::Animator>()) a->CrossFade("Die", 0.3f);

  copy->transform().SetPosition(glm::vec3(corpse->pos[0], corpse->pos[1], corpse->pos[2]));
  body->isPlayer = true;
  body->HighlightBody();
  for (std::size_t i = 0; i < corpse->lootDropItems.size(); ++i) {
    // The record is stored text: an id that is no item would reach the inventory from the body.
    if (!CombatServices::KnownItem(corpse->lootDropItems[i])) {
      print("PLAYER BODY ITEM SKIPPED", corpse->lootDropItems[i]);
      continue;
    }
    auto row = std::make_shared<MetricsTypes::Inventory>();
    row->item_id = corpse->lootDropItems[i];
    row->placement = 0;
    row->count = corpse->lootDropItemsCount[i];
    body->lootDrop->push_back(row);
  }
}

void PlayerManager::UpdateRaidStatsAfterRestart() {
  Variables* run = Services::Variables();
  if (!run) return;
  if (run->playerOnRaid) {
    auto ev = std::make_shared<HeroEvent>();
    ev->status = HeroEvent::Status::RaidEnded;
    ev->money = run->raidMoney;
    ev->exp = run->raidExp;
    ev->raidTime = RaidLength::SecondsSince(run->raidStartTime);
    ev->killedEnemies = run->raidKilledEnemies;
    ev->wastedHP = run->raidWastedHP;
    if (EventsServer* bus = Services::EventsServer()) bus->Invoke(ev);
  }
  run->raidMoney = 0;
  run->raidExp = 0;
  run->raidKilledEnemies = 0;
  run->raidWastedHP = 0;
  run->playerOnRaid = false;
}

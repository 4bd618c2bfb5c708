#include "combat/player/PlayerManager.hpp"

#include "combat/player/PlayerCorpse.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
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
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Variables.hpp"
#include "level/manager/GameManager.hpp"

namespace {
template <class C>
void Disable(engine::GameObject* go) {
  if (!go) return;
  if (auto* c = go->GetComponent<C>()) c->SetEnabled(false);
}
}  // namespace

void PlayerManager::AdditionalTasks() {
  currentWeaponClass = "melee";
  currentWeapon = "hands";
  engine::GameObject* director = gameObject().engine().FindWithTag("GameManager");
  gameManager = director ? director->GetComponent<GameManager>() : nullptr;
  if (GameManager* gm = gameManager.Get()) {
    bulletPrefab = gm->bulletPrefab;
    muzzlePrefab = gm->muzzlePrefab;
    bulletShellPrefab = gm->bulletShellPrefab;
  }
  lastPosition = gameObject().transform().position();
  StartRoutine(LateStart(this, 1.0f));
}

engine::Routine PlayerManager::LateStart(engine::Handle<PlayerManager> self, float waitTime) {
  co_await engine::WaitForSeconds{waitTime};
  PlayerManager* me = self.Get();
  if (!me) co_return;
  EventsServer* bus = Services::EventsServer();
  if (me->isDummy) {
    // A restored body: it only hears the end of its own search.
    if (bus) bus->AddListener<SearchCorpseEvent>(me, &BaseCharacterManager::OnSearchCorpseEvent);
    co_return;
  }
  engine::Engine& engine = me->gameObject().engine();
  engine::GameObject* survivor = engine.FindWithTag("Player");
  me->player = survivor;
  me->leftHandCollider = engine.FindWithTag("PlayerPunchCollider");
  me->playerController = survivor ? survivor->GetComponent<engine::ThirdPersonController>() : nullptr;
  if (GameManager* gm = me->gameManager.Get()) gm->isGameStarted = true;
  auto ready = std::make_shared<HeroEvent>();
  ready->status = HeroEvent::Status::Ready;
  if (bus) bus->Invoke(ready);
  // Its own listeners come after the signal, so it does not hear it.
  me = self.Get();
  if (!me) co_return;
  if ((bus = Services::EventsServer())) bus->AddListener<SearchCorpseEvent>(me, &BaseCharacterManager::OnSearchCorpseEvent);
  // A failed restore must not keep the raid from ending.
  if (!me->doNotGenerateBody)
    engine::Engine::Guard(&me->gameObject(), "player body restore", [me] { me->CheckAndInstantiatePlayerDeadBody(); });
  me->UpdateRaidStatsAfterRestart();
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
  DataManager* dictionary = Services::Dictionary();
  for (std::size_t i = 0; i < corpse->lootDropItems.size(); ++i) {
    // The record is stored text: an id that is no item would reach the inventory from the body.
    bool known = false;
    if (dictionary) dictionary->GetRowData<DictTypes::Equipment>(corpse->lootDropItems[i], known);
    if (!known) {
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
    const std::int64_t now = engine::Clock::Current().NowUnix();
    auto ev = std::make_shared<HeroEvent>();
    ev->status = HeroEvent::Status::RaidEnded;
    ev->money = run->raidMoney;
    ev->exp = run->raidExp;
    ev->raidTime = static_cast<int>(now - run->raidStartTime);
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

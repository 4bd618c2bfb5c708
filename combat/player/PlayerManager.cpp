#include "combat/player/PlayerManager.hpp"

#include "combat/player/IPlayerStatusBar.hpp"
#include "combat/player/PlayerCorpse.hpp"
#include "combat/player/SurvivorRules.hpp"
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
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/events/DressingEvent.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/LevelUpEvent.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/events/UpdateStatusEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Variables.hpp"
#include "level/manager/GameManager.hpp"
#include "player/inventory/Placement.hpp"
#include "player/state/PlayerData.hpp"

namespace {
// Registers one listener; a bus that cannot take it (no host for the event) is logged and the
// registrations after it still happen.
template <class T, class C, class Arg>
void Listen(EventsServer& bus, PlayerManager* me, void (C::*operation)(Arg)) {
  engine::Engine::Guard(&me->gameObject(), "listening", [&] { bus.AddListener<T>(me, operation); });
}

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
  playerStatusGUI = FindPlayerStatusBar(gameObject().engine());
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
  // The view before the signal: what starts on Ready finds the weapon and the stats in place. A
  // failed view must not keep the level from starting.
  engine::Engine::Guard(&me->gameObject(), "equipment view", [me] { me->UpdatePlayerEquipment(); });
  if (GameManager* gm = me->gameManager.Get()) gm->isGameStarted = true;
  auto ready = std::make_shared<HeroEvent>();
  ready->status = HeroEvent::Status::Ready;
  if (bus) bus->Invoke(ready);
  // Its own listeners come after the signal, so it does not hear it.
  me = self.Get();
  if (!me) co_return;
  if ((bus = Services::EventsServer())) {
    // One listener failing to register (a bus without that event) leaves the others.
    Listen<DressingEvent>(*bus, me, &PlayerManager::OnDressingEvent);
    Listen<SearchCorpseEvent>(*bus, me, &BaseCharacterManager::OnSearchCorpseEvent);
    // Third: the restart after death hears GameOverEvent here.
    Listen<LevelUpEvent>(*bus, me, &PlayerManager::OnLevelUpEvent);
    Listen<UpdateStatusEvent>(*bus, me, &PlayerManager::OnUpdateStatusEvent);
  }
  me->StartRoutine(CheckForGasMask(me));
  // A failed restore must not keep the raid from ending.
  if (!me->doNotGenerateBody)
    engine::Engine::Guard(&me->gameObject(), "player body restore", [me] { me->CheckAndInstantiatePlayerDeadBody(); });
  me->UpdateRaidStatsAfterRestart();
}

void PlayerManager::Update() {
  HPCheck();
  SurvivorRules::FrameState state;
  state.locked = isPlayerLocked;
  state.active = isActive;
  state.firing = isFiring;
  state.ranged = currentWeaponClass == "ranged";
  state.examiningBody = examiningBody;
  state.hasController = static_cast<bool>(playerController);
  state.attackTimer = rangedAttackTimer;
  state.moveTimer = rangedMoveTimer;
  const SurvivorRules::FrameStep step = SurvivorRules::Frame(state, gameObject().engine().time().deltaTime);
  rangedAttackTimer = step.attackTimer;
  rangedMoveTimer = step.moveTimer;
  if (step.releaseController) ReleaseController();
  if (step.walk) UpdateDistanceTravelled();
  // The held button attacks at once, without the turn a single press makes; the cooldown the
  // attack sets spaces the repetitions.
  if (step.attack) AttackManager();
}

void PlayerManager::UpdateDistanceTravelled() {
  const glm::vec3 here = gameObject().transform().position();
  const SurvivorRules::Walked walked = SurvivorRules::Walk(distanceTravelled, glm::distance(here, lastPosition));
  lastPosition = here;
  distanceTravelled = walked.total;
  if (walked.bootWear)
    if (PlayerData* data = Services::Get(&Global::PlayerData, "PlayerData")) data->itemWear(Placement::Boots, SurvivorRules::kBootWearDistance);
}

void PlayerManager::ReleaseController() {
  if (engine::ThirdPersonController* controller = playerController.Get()) {
    controller->lockMovement = false;
    controller->SetEnabled(true);
  }
}

void PlayerManager::FootstepNoise() {
  const int step = gameObject().engine().random().Range(1, 10);  // 1 to 9
  if (SimpleAudioManager* audio = Services::SimpleAudioManager()) audio->PlayOneShot("footstep" + std::to_string(step));
}

void PlayerManager::DisableOldPlayer() {
  GameManager* gm = gameManager.Get();
  // Without a director and its template the survivor would be gone with nobody in its place.
  if (!gm || !gm->player) {
    print("OLD PLAYER KEPT", gm ? "the director has no player template" : "no director");
    return;
  }
  engine::GameObject& body = gameObject();
  engine::GameObject* root = body.parent() ? body.parent() : &body;
  // A body only switched off would still hear the bus: it goes entirely.
  root->SetActive(false);
  body.engine().Destroy(root);
  gm->InstantiatePlayer();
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

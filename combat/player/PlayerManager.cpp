#include "combat/player/PlayerManager.hpp"

#include "combat/player/IPlayerStatusBar.hpp"
#include "combat/player/SurvivorRules.hpp"
#include "engine/core/Engine.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/events/DressingEvent.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/GameOverEvent.hpp"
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
    Listen<GameOverEvent>(*bus, me, &PlayerManager::OnRestartEvent);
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

// The survivor's status: the held attack button, the way to bed, the level-up lock, the gas of
// the scene "Street" and the HP bar.
#include <cmath>

#include "combat/player/IPlayerStatusBar.hpp"
#include "combat/player/PlayerManager.hpp"
#include "combat/player/SurvivorRules.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/events/LevelUpEvent.hpp"
#include "foundation/events/UpdateStatusEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/scenes/WindowRouter.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "level/manager/GameManager.hpp"
#include "level/waypoints/WaypointManager.hpp"
#include "player/inventory/Placement.hpp"
#include "player/state/PlayerData.hpp"

namespace {

constexpr int kSleepingPlace = 5;  // WaypointManager::zonePointType of a bed
// Together with kGasDamage this sets the pace: without a mask, 25 hit points go to 15, 5 and -5,
// so the third check brings the survivor to what HPCheck takes as death.
constexpr float kGasInterval = 10.0f;
constexpr float kGasDamage = 10.0f;

}  // namespace

// Dispatches on the event's text; a type that matches none of the three changes nothing.
void PlayerManager::OnUpdateStatusEvent(std::shared_ptr<UpdateStatusEvent> ev) {
  if (!ev) return;
  if (ev->type == "AttackDown") {
    isFiring = true;
    if (engine::Animator* a = animator.Get()) a->SetBool("isFiring", true);
  }
  if (ev->type == "AttackUp") {
    isFiring = false;
    if (engine::Animator* a = animator.Get()) a->SetBool("isFiring", false);
    // Stopped by name whatever weapon is held, since a loop would otherwise sound on after the
    // button is up.
    if (SimpleAudioManager* audio = Services::SimpleAudioManager()) audio->StopLoopSound("assault-rifle-loop");
  }
  if (ev->type == "gotoBed") {
    DataManager* progress = Services::Metrics();
    if (!progress) return;
    const int base = Utils::SaturatingInt(progress->GetVariable("current_base").number);
    for (engine::GameObject* point : gameObject().engine().FindGameObjectsWithTag("Waypoint")) {
      const WaypointManager* waypoint = point->GetComponent<WaypointManager>();
      // Both must match, so a bed of another base is passed over; the first match wins and its
      // return skips the message below.
      if (waypoint && waypoint->zonePointType == kSleepingPlace && waypoint->baseID == base) {
        gameObject().transform().Teleport(point->transform().position());
        return;
      }
    }
    print("NO SLEEPING PLACE", "base", base);
  }
}

void PlayerManager::OnLevelUpEvent(std::shared_ptr<LevelUpEvent>) {
  engine::GameObject& go = gameObject();
  GameManager* gm = gameManager.Get();
  // Without a manager or prefab only the effect is left out; the lock below still applies.
  if (engine::GameObject* effect = gm ? gm->levelUpPrefab.Get() : nullptr) {
    if (engine::GameObject* copy = go.engine().Instantiate(*effect)) {
      copy->transform().SetPosition(go.transform().position());
      if (!copy->activeSelf()) copy->SetActive(true);  // templates may be kept inactive
    }
  }
  if (engine::ThirdPersonController* controller = playerController.Get()) {
    controller->lockMovement = true;
    controller->SetEnabled(false);
  }
  // Stays set until RemoveLocks clears it, together with the controller's release.
  isPlayerLocked = true;
  // Switching the controller off does not take away the speed the body already has; without this
  // it could slide on during the animation.
  if (engine::GameObject* survivor = player.Get())
    if (auto* body = survivor->GetComponent<engine::Rigidbody>()) body->SetVelocity(glm::vec3(0.0f));
  if (engine::Animator* a = animator.Get()) a->CrossFade("Level Up", 0.3f);
  StartRoutine(RemoveLocks(this, 5.5f));
}

// Takes a handle because the survivor can be destroyed during the wait; it is resolved only
// afterwards, and a null ends the routine.
engine::Routine PlayerManager::RemoveLocks(engine::Handle<PlayerManager> self, float timeInterval) {
  co_await engine::WaitForSeconds{timeInterval};
  PlayerManager* me = self.Get();
  if (!me) co_return;
  me->ReleaseController();
  me->isPlayerLocked = false;
}

// Waits before it checks, so the first damage comes one interval after the start. The survivor is
// looked up anew after each wait, and the loop ends once it is gone or isActive is false, as
// HPCheck leaves it at death.
engine::Routine PlayerManager::CheckForGasMask(engine::Handle<PlayerManager> self) {
  for (;;) {
    co_await engine::WaitForSeconds{kGasInterval};
    PlayerManager* me = self.Get();
    if (!me) co_return;
    engine::Engine& engine = me->gameObject().engine();
    const engine::Scene* scene = engine.scenes().activeScene();
    if (scene && scene->name() == "Street") {
      if (PlayerData* data = Services::Get(&Global::PlayerData, "PlayerData")) {
        data->itemWear(Placement::Mask, 1);  // skipped by the player state while a main window is open
        // Read after the wear, so a mask which that wear removes no longer protects in this same
        // check.
        const bool masked = data->getPlayerEquipment().mask != nullptr;
        IWindowRouter* router = FindWindowRouter(engine);
        // With no router found, no window counts as open and the gas does its damage.
        const bool windowOpen = router && router->CheckOpened();
        if (!masked && !windowOpen) {
          // Its own attacker: no hit sound, no armour wear, no raid tally, no search cancel.
          me->hp -= kGasDamage;
          me->guyWhoShotMeLast = &me->gameObject();
          me->ShowDamage(kGasDamage, false);
          // The player state must lose the same amount: UpdatePlayerEquipment copies data->health
          // into hp, so a drop from 50 to 40 made only in hp would be back at 50 after the next
          // DressingEvent.
          data->changeHealth(-kGasDamage);
        }
      }
    }
    // A death during the wait still gets this one check.
    if (!me->isActive) co_return;
  }
}

void PlayerManager::UpdateBarHP() {
  const float percent = SurvivorRules::HpPercent(hp, dictHP);
  // An empty handle and an object that is no status bar both give null here and lead to the search
  // below; the value is then shown from the next call on.
  if (auto* bar = dynamic_cast<IPlayerStatusBar*>(playerStatusGUI.Get())) {
    bar->setHP(percent);
    return;
  }
  // Without the bar this time only finds it.
  playerStatusGUI = FindPlayerStatusBar(gameObject().engine());
}

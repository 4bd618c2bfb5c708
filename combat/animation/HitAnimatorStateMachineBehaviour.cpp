/*
 * Ties side effects to animator states: entry and exit compare the state's short name against
 * fixed lists and act through the CharacterManager or PlayerManager on the animator's object, or
 * through the shared sound calls. The agent switch made on entering a rifle hit is reversed on
 * leaving it, so those two name lists have to stay the same in both methods.
 */
#include "combat/animation/HitAnimatorStateMachineBehaviour.hpp"

#include <initializer_list>
#include <string>

#include "combat/CombatServices.hpp"
#include "combat/characters/CharacterManager.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace {

bool IsOneOf(const engine::AnimatorStateInfo& state, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (state.shortName == name) return true;
  return false;
}

using CombatServices::PlaySound;

// Reached both on entering a rifle melee state and on leaving "Rifle", so the loop ends by either
// route.
void StopRifleLoop() { CombatServices::StopLoopSound("assault-rifle-loop"); }

}  // namespace

void HitAnimatorStateMachineBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                                    int) {
  engine::GameObject& go = animator.gameObject();
  if (IsOneOf(state, {"Rifle Hit", "Rifle Back Hit"})) {
    if (auto* c = go.GetComponent<CharacterManager>()) c->UpdateNavMeshAgent(true);
  } else if (IsOneOf(state, {"Rifle Melee1", "Rifle Melee2"})) {
    StopRifleLoop();
  } else if (IsOneOf(state, {"Punch", "Blunt Weapon", "Knife Weapon"})) {
    PlaySound("zombiehit" + std::to_string(go.engine().random().Range(1, 5)));
  } else if (state.IsName("Inspect")) {
    PlaySound("inspection");
  } else if (state.IsName("Falling")) {
    PlaySound("jump");
  }
}

void HitAnimatorStateMachineBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                                   int) {
  engine::GameObject& go = animator.gameObject();
  if (IsOneOf(state, {"Rifle Hit", "Rifle Back Hit"})) {
    if (auto* c = go.GetComponent<CharacterManager>()) c->UpdateNavMeshAgent(false);
  } else if (IsOneOf(state, {"Rifle Reload", "Pistol Reload"})) {
    // The survivor may shoot again at once.
    if (auto* p = go.GetComponent<PlayerManager>()) p->rangedAttackTimer = 0.0f;
  } else if (IsOneOf(state, {"Hit1", "Hit2", "Hit3", "Hit4", "Back Hit"})) {
    if (auto* p = go.GetComponent<PlayerManager>()) p->isPlayerLocked = false;
  } else if (IsOneOf(state, {"Standing Up1", "Standing Up2", "Standing Up3", "Standing Up4"})) {
    // A sleeper that stood up attacks.
    if (auto* c = go.GetComponent<CharacterManager>()) {
      // While this is false the base HPCheck returns early and the base MeleeAttackDamage spares
      // the character, so a sleeper takes part in neither until it has stood up.
      c->isActive = true;
      c->actionType = "attackEnemy";
      go.SetTag("Enemy");
    }
  } else if (state.IsName("Rifle")) {
    StopRifleLoop();
  }
}

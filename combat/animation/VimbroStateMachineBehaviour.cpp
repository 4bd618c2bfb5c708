/*
 * Brackets an animator state with two calls on the animated object's CharacterManager, one on
 * entry and one on exit; the state's name is not checked, so attachment alone decides.
 */
#include "combat/animation/VimbroStateMachineBehaviour.hpp"

#include "combat/characters/CharacterManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"

void VimbroStateMachineBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (auto* c = animator.gameObject().GetComponent<CharacterManager>()) c->MeleeAttackStarted();
}

void VimbroStateMachineBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  if (auto* c = animator.gameObject().GetComponent<CharacterManager>()) c->IdleStarted();
}

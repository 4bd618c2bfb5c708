#pragma once
// The hook on a non-player attack state: the character's `isAttacking` field is set while the
// state runs (MeleeAttackStarted on entry, IdleStarted on exit). The animator's own
// "isAttacking" flag is not touched.
#include "engine/anim/StateMachineBehaviour.hpp"

class VimbroStateMachineBehaviour : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

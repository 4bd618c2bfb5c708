#pragma once
// The hook on the characters' hit, reload, attack and stand-up states: by the state's short
// name it pauses a non-player character's agent during a hit reaction, frees the survivor after
// a hit or a reload, wakes a sleeper that stood up, and plays or stops the states' sounds.
// Objects without the component a state needs are left as they are.
#include "engine/anim/StateMachineBehaviour.hpp"

class HitAnimatorStateMachineBehaviour : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

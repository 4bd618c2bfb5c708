#pragma once
// A hook on the states of an animator controller, named in the controller's content by its
// registered type name:
//
//   StateMachineBehaviour::Register<HitHook>(engine.types(), "HitAnimatorStateMachineBehaviour");
//
// Each Animator makes its own instance per state that names the type, when it takes the
// controller. The hooks run in the animation phase, after the layer has advanced:
//   OnStateEnter  when the fade into the state starts (at once for a switch without a fade, and
//                 for a layer's default state at the animator's first advance);
//   OnStateExit   when the fade out of the state ends.
// A switch without a fade calls the left state's exit before the entered state's enter.
// A hook may cross-fade, set parameters or destroy the object; a request takes effect at the
// next advance. The animator reference is valid for the call only; keep a Handle.
#include <string>

#include "engine/core/TypeRegistry.hpp"

namespace engine {

class Animator;

// What a hook learns about the state it is called for.
struct AnimatorStateInfo {
  std::string shortName;        // the state's name within its layer ("Rifle Hit")
  double normalizedTime = 0.0;  // 0 at the start, 1 at the end of the first play; grows on loops
  float length = 0.0f;          // seconds of the clip at speed 1
  float speed = 1.0f;           // the state's speed times its speed parameter
  bool loop = false;
  bool IsName(const std::string& name) const { return shortName == name; }
};

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {
    (void)animator, (void)state, (void)layer;
  }
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {
    (void)animator, (void)state, (void)layer;
  }

  template <class T>
  static void Register(TypeRegistry& types, const std::string& name) {
    types.RegisterObject<T, StateMachineBehaviour>(name);
  }
};

}  // namespace engine

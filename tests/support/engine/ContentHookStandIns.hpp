#pragma once
// The sample animators name the characters' state hooks, which the combat layer registers. An
// engine test that reads those controllers registers these empty stand-ins under the hooks'
// names, so the controllers load; the stand-ins do nothing.
#include "engine/anim/StateMachineBehaviour.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine::test {

class ContentHookStandIn : public StateMachineBehaviour {};

inline void RegisterContentHookStandIns(TypeRegistry& types) {
  for (const char* name : {"HitAnimatorStateMachineBehaviour", "VimbroStateMachineBehaviour", "WormStateMachineBehaviour"})
    if (!types.Has(name)) StateMachineBehaviour::Register<ContentHookStandIn>(types, name);
}

}  // namespace engine::test

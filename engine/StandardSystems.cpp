// The engine library's own systems, added to every engine made with the default constructor.
#include "engine/anim/AnimationSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/net/Http.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"

namespace engine {

void InstallStandardSystems(Engine& engine) {
  // Added before the scheduler's dependants are torn down: systems die newest first, and the
  // HTTP layer must outlive the routines and scenes that may still cancel its requests.
  engine.AddSystem<Http>(Phase::Poll, SystemOrder::Http);
  engine.AddSystem<Resources>(PhaseMask{}, 0, engine);
  engine.AddSystem<SceneManager>(Phase::AfterUpdate, SystemOrder::Scenes, engine);
  engine.AddSystem<AnimationSystem>(Phase::Animate, SystemOrder::Animation, engine);
  engine.AddSystem<Input>(Phase::PreFrame, SystemOrder::DeviceInput);
  PhysicsSystem::Of(engine);
  engine.AddSystem<NavSystem>(PhaseMask{Phase::AfterUpdate} | Phase::Destroyed, SystemOrder::Crowd, engine);
}

}  // namespace engine

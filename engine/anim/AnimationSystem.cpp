/*
 * Keeps the animators to advance as handles, and the controllers already read by path. Animators
 * add themselves when first enabled; each pass advances the live, enabled ones and then sweeps out
 * the handles of destroyed ones.
 */
#include "engine/anim/AnimationSystem.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Resources.hpp"

namespace engine {

AnimationSystem::~AnimationSystem() = default;

AnimationSystem& AnimationSystem::Of(Engine& engine) {
  if (auto* s = engine.FindSystem<AnimationSystem>()) return *s;
  return engine.AddSystem<AnimationSystem>(Phase::Animate, SystemOrder::Animation, engine);
}

std::shared_ptr<const AnimatorController> AnimationSystem::LoadController(const std::string& path) {
  if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
  auto doc = engine_.resources().LoadTemplate(path);
  auto controller = AnimatorController::Read(*doc, "resources/" + path + ".json", engine_.types());
  // Stored only after a successful read: bad content throws before this, so its path is read again
  // at the next request.
  controllers_[path] = controller;
  return controller;
}

void AnimationSystem::Add(Animator& animator) { animators_.emplace_back(&animator); }

void AnimationSystem::Animate(float dt) {
  // By index: a hook may make animators, which join at the end and wait for the next frame.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i].Get();
    if (!a || !a->isActiveAndEnabled()) continue;
    Engine::Guard(&a->gameObject(), "Animator", [&] { a->Advance(dt); });
  }
  // Swept after the loop, since erasing inside it would shift the indexes that count was taken
  // for.
  std::erase_if(animators_, [](const Handle<Animator>& h) { return !h.Get(); });
}

}  // namespace engine

#pragma once
// Advances every active and enabled Animator once a frame in the animate phase
// (SystemOrder::Animation, after the routines and the crowd), and keeps the controllers read
// from content, one per resource path, shared by the animators that name it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/System.hpp"

namespace engine {

class Animator;
class AnimatorController;
class Engine;

class AnimationSystem final : public System {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}
  ~AnimationSystem() override;

  // The engine's animation system, made on first use when the engine has none.
  static AnimationSystem& Of(Engine& engine);

  // The controller at `path` under content/resources ("Animators/Character"), read once.
  // Throws ContentError naming the file and the place inside it.
  std::shared_ptr<const AnimatorController> LoadController(const std::string& path);

  // An animator to advance from now on (it asks itself when enabled); a destroyed one drops out.
  void Add(Animator& animator);
  std::size_t animatorCount() const { return animators_.size(); }

  // dt: scaled frame time in seconds, >= 0. Animators made during the pass wait for the next.
  void Animate(float dt) override;

 private:
  Engine& engine_;
  std::vector<Handle<Animator>> animators_;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

}  // namespace engine

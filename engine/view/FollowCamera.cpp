/*
 * Places the camera at an offset from its target and turns it towards a point above that target.
 * LateUpdate snaps on the first frame that has a target, then smooths from there, carrying
 * velocity_ from frame to frame.
 */
#include "engine/view/FollowCamera.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/view/ThirdPersonController.hpp"

namespace engine {

GameObject* FollowCamera::CurrentTarget() {
  if (GameObject* t = target.Get()) return t;
  GameObject* parent = gameObject().parent();
  if (!parent) return nullptr;
  for (std::size_t i = 0; i < parent->childCount(); ++i) {
    GameObject* sibling = parent->GetChild(i);
    if (sibling != &gameObject() && sibling->IsAlive() && sibling->GetComponent<ThirdPersonController>()) {
      // Remembered, so later frames skip the search until the handle no longer yields an object.
      target = Handle<GameObject>(sibling);
      return sibling;
    }
  }
  return nullptr;
}

void FollowCamera::Snap() {
  GameObject* t = CurrentTarget();
  if (!t) return;
  const glm::vec3 at = t->transform().position();
  transform().SetPosition(at + offset);
  transform().SetRotation(LookRotation(at + kUp * lookHeight - transform().position(), kUp, transform().rotation()));
  // Old velocity would otherwise carry the next smoothed step away from the new place.
  velocity_ = glm::vec3(0.0f);
  placed_ = true;
}

void FollowCamera::LateUpdate() {
  GameObject* t = CurrentTarget();
  if (!t) return;
  if (!placed_) {
    Snap();
    return;
  }
  const float dt = gameObject().engine().time().deltaTime;
  // Written as a negation so that a NaN frame time also stops here.
  if (!(dt > 0.0f)) return;
  const glm::vec3 at = t->transform().position();
  const glm::vec3 goal = at + offset;
  const glm::vec3 now = smoothTime > 0.0f ? SmoothDamp(transform().position(), goal, velocity_, smoothTime, dt) : goal;
  transform().SetPosition(now);
  // Aims from the smoothed position, not the goal, so the view stays centred while the camera
  // lags.
  transform().SetRotation(LookRotation(at + kUp * lookHeight - now, kUp, transform().rotation()));
}

}  // namespace engine

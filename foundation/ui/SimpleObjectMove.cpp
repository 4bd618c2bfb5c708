/*
 * Runs up to three damped moves per frame in a fixed order: anchored position, local position,
 * scale. Each returns true only when it destroyed the object, which ends Update at once. They
 * share needMove, the number of axes off target, cleared before each move, and actionsCompleted,
 * the number of moves that stepped this frame. The latter is copied to actionsCompletedLast at the
 * end, so the next frame knows whether anything was still moving.
 */
#include "foundation/ui/SimpleObjectMove.hpp"

#include <cmath>

#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"
#include "foundation/utils/SaturatingInt.hpp"

namespace {
// The coordinate rounded to a whole number, halves to even, as the targets are compared.
int Rounded(float v) { return Utils::SaturatingInt(std::nearbyint(v)); }
}  // namespace

void SimpleObjectMove::Update() {
  const float dt = gameObject().engine().time().deltaTime;
  needMove = 0;
  actionsCompleted = 0;
  if (AnchoredMove(dt)) return;
  needMove = 0;
  if (LocalMove(dt)) return;
  needMove = 0;
  if (ScaleMove(dt)) return;
  actionsCompletedLast = actionsCompleted;
}

// actionsCompletedLast still holds the previous frame's count here, as Update copies it last. If
// the position arrives while selfDestroyType is "scale" and a move stepped last frame, this
// refuses; the targets are kept, so the next frame asks again.
bool SimpleObjectMove::Arrived(const char* type) {
  if (!selfDestroyOnComplete) return false;
  if (actionsCompletedLast != 0 && selfDestroyType != type) return false;
  gameObject().engine().Destroy(&gameObject());
  return true;
}

bool SimpleObjectMove::AnchoredMove(float dt) {
  if (targetX == 0 && targetY == 0) return false;
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  if (!rect) return false;
  glm::vec2 at = rect->anchoredPosition();
  if (targetX != 0 && Rounded(at.x) != targetX) ++needMove;
  if (targetY != 0 && Rounded(at.y) != targetY) ++needMove;
  if (needMove > 0) {
    at = engine::SmoothDamp(at, glm::vec2(targetX, targetY), buttonVelocity, smoothTime, dt);
    rect->SetAnchoredPosition(at);
    ++actionsCompleted;
  }
  // Tests the position just written, so arrival can fall in the frame of the last step: for a
  // target of 100, 99.6 rounds to 100 and counts as reached.
  if (targetX == 0 || targetY == 0 || Rounded(at.x) != targetX || Rounded(at.y) != targetY) return false;
  if (Arrived("XY")) return true;
  // Zero targets switch this move off from the next frame on.
  if (!selfDestroyOnComplete) targetX = targetY = 0;
  return false;
}

bool SimpleObjectMove::LocalMove(float dt) {
  if (targetLocalX == 0 && targetLocalY == 0) return false;
  engine::Transform& t = transform();
  glm::vec3 at = t.localPosition();
  if (targetLocalX != 0 && Rounded(at.x) != targetLocalX) ++needMove;
  if (targetLocalY != 0 && Rounded(at.y) != targetLocalY) ++needMove;
  if (needMove > 0) {
    // The current z is its own target, so depth is not pulled anywhere.
    at = engine::SmoothDamp(at, glm::vec3(targetLocalX, targetLocalY, at.z), buttonVelocity3, smoothTime, dt);
    t.SetLocalPosition(at);
    ++actionsCompleted;
  }
  if (targetLocalX == 0 || targetLocalY == 0 || Rounded(at.x) != targetLocalX || Rounded(at.y) != targetLocalY)
    return false;
  if (Arrived("XY")) return true;
  if (!selfDestroyOnComplete) targetLocalX = targetLocalY = 0;
  return false;
}

bool SimpleObjectMove::ScaleMove(float dt) {
  if (targetLocalScaleX == 0.0f && targetLocalScaleY == 0.0f) return false;
  engine::Transform& t = transform();
  glm::vec3 scale = t.localScale();
  // Scale is compared as a float, since rounding to whole numbers would take 0.6 for 1.
  if (targetLocalScaleX != 0.0f && !engine::Approximately(scale.x, targetLocalScaleX)) ++needMove;
  if (targetLocalScaleY != 0.0f && !engine::Approximately(scale.y, targetLocalScaleY)) ++needMove;
  if (needMove > 0) {
    scale = engine::SmoothDamp(scale, glm::vec3(targetLocalScaleX, targetLocalScaleY, scale.z), buttonVelocity3,
                               smoothTimeScale, dt);
    t.SetLocalScale(scale);
    ++actionsCompleted;
  }
  if (targetLocalScaleX == 0.0f || targetLocalScaleY == 0.0f || !engine::Approximately(scale.x, targetLocalScaleX) ||
      !engine::Approximately(scale.y, targetLocalScaleY))
    return false;
  if (Arrived("scale")) return true;
  if (!selfDestroyOnComplete) targetLocalScaleX = targetLocalScaleY = 0.0f;
  return false;
}

/*
 * Derives world placement from local values by walking up the parents on each call, with nothing
 * cached. World setters convert into the parent's space and then use the local setters, which take
 * a stamp only when the value differs.
 */
#include "engine/core/Transform.hpp"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace engine {

glm::mat4 Transform::LocalMatrix() const {
  // Translation times rotation times scale, so a point is scaled first and moved last: with scale
  // 2, no rotation and offset 5, local x 1 lands at 7.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::WorldMatrix() const {
  Transform* p = parent();
  return p ? p->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

std::uint64_t Transform::worldChangeStamp() const {
  std::uint64_t stamp = stamp_;
  // Moving an ancestor moves this object too, so the newest stamp wins: own 4 and parent 9 give 9.
  for (const Transform* p = parent(); p; p = p->parent()) stamp = std::max(stamp, p->stamp_);
  return stamp;
}

std::uint64_t Transform::worldTeleportStamp() const {
  std::uint64_t stamp = teleportStamp_;
  for (const Transform* p = parent(); p; p = p->parent()) stamp = std::max(stamp, p->teleportStamp_);
  return stamp;
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::position() const { return glm::vec3(WorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& world) {
  Transform* p = parent();
  // Under an unrotated, unscaled parent at x 10, world x 12 is stored as 2. The parent's matrix
  // must be invertible, so no ancestor may have a zero scale axis.
  SetLocalPosition(p ? glm::vec3(glm::inverse(p->WorldMatrix()) * glm::vec4(world, 1.0f)) : world);
}

void Transform::Teleport(const glm::vec3& worldPosition) {
  SetPosition(worldPosition);
  MarkTeleported();
}

void Transform::Teleport(const glm::vec3& worldPosition, const glm::quat& worldRotation) {
  SetPosition(worldPosition);
  SetRotation(worldRotation);
  // Marked last, so the teleport stamp is newer than those the two setters took.
  MarkTeleported();
}

glm::quat Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  Transform* p = parent();
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::lossyScale() const {
  Transform* p = parent();
  // Multiplied axis by axis, ignoring rotation between levels: under a parent scaled (2, 1, 1), an
  // unscaled child turned 90 degrees still reports (2, 1, 1).
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(glm::quat(glm::radians(degrees))); }

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }

void DecomposeInto(Transform& t, const glm::mat4& local) {
  glm::vec3 scale, translation, skew;
  glm::vec4 perspective;
  glm::quat rotation;
  // A matrix that cannot be decomposed leaves t untouched; skew and perspective are dropped.
  if (glm::decompose(local, scale, rotation, translation, skew, perspective)) {
    t.SetLocalPosition(translation);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
  }
}

}  // namespace engine

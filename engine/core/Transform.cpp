#include "engine/core/Transform.hpp"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/GameObject.hpp"

namespace engine {

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

glm::mat4 Transform::WorldMatrix() const {
  Transform* p = parent();
  return p ? p->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::position() const { return glm::vec3(WorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& world) {
  Transform* p = parent();
  localPosition = p ? glm::vec3(glm::inverse(p->WorldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
  Transform* p = parent();
  localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? p->lossyScale() * localScale : localScale;
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = glm::quat(glm::radians(degrees)); }

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation)); }

void DecomposeInto(Transform& t, const glm::mat4& local) {
  glm::vec3 scale, translation, skew;
  glm::vec4 perspective;
  glm::quat rotation;
  if (glm::decompose(local, scale, rotation, translation, skew, perspective)) {
    t.localPosition = translation;
    t.localRotation = rotation;
    t.localScale = scale;
  }
}

}  // namespace engine

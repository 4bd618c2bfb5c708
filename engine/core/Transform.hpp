#pragma once
// Local placement of a scene object; world values are composed through the parents.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 lossyScale() const;

  // Euler angles in degrees, as content files write them.
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

 private:
  GameObject& owner_;
};

}  // namespace engine

#pragma once
// Local placement of a scene object; world values are composed through the parents.
// Every write counts: changeCount() rises with each change of this transform, and each change
// takes a stamp from one process-wide sequence. worldChangeStamp() is the newest stamp of this
// transform and its ancestors (a new parent counts), so a world that noted Transform::Now()
// when it last pushed a pose sees "moved since" as worldChangeStamp() > that note.
// A write is a motion (a kinematic body travels it through the next physics step, pushing what
// is in the way); Teleport is a jump (placed without travelling), and so is a new parent.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& value) {
    if (localPosition_ == value) return;
    localPosition_ = value;
    MarkChanged();
  }
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& value) {
    if (localRotation_ == value) return;
    localRotation_ = value;
    MarkChanged();
  }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& value) {
    if (localScale_ == value) return;
    localScale_ = value;
    MarkChanged();
  }

  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 lossyScale() const;
  // Moves the object as a jump, not a motion: it and everything under it get there without
  // travelling (worldTeleportStamp() rises). Counts as a change even to the same place.
  void Teleport(const glm::vec3& worldPosition);
  void Teleport(const glm::vec3& worldPosition, const glm::quat& worldRotation);

  // Euler angles in degrees, as content files write them.
  void SetLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const;

  std::uint64_t changeCount() const { return changes_; }
  std::uint64_t worldChangeStamp() const;
  // The newest stamp given so far.
  static std::uint64_t Now() { return sequence_; }
  // Counts a change the transform cannot see (a new parent).
  void MarkChanged() {
    ++changes_;
    stamp_ = ++sequence_;
  }
  // Counts the changes since the last teleport as one jump (Teleport; a new parent).
  void MarkTeleported() {
    MarkChanged();
    teleportStamp_ = stamp_;
  }
  // The newest teleport stamp of this transform and its ancestors: a world that noted
  // Transform::Now() sees "jumped since" as worldTeleportStamp() > that note.
  std::uint64_t worldTeleportStamp() const;

 private:
  GameObject& owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  std::uint64_t changes_ = 0;
  std::uint64_t stamp_ = 0;
  std::uint64_t teleportStamp_ = 0;
  static inline std::uint64_t sequence_ = 0;
};

}  // namespace engine

#pragma once
// A component attached to a scene object, with the engine's lifecycle callbacks.
// Awake runs once when the object is first active; Start once before the first update;
// OnEnable/OnDisable follow the enabled flag and the object's activation.
#include <cstdint>
#include <string>

#include "engine/core/Object.hpp"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Registered type name (for logs and content), "" for an unregistered type.
  const std::string& typeName() const;

  // Physics events, delivered after the fixed step to every component of both objects (see
  // engine/physics/PhysicsSystem.hpp for who receives what). `other` and `collision` are valid
  // for the call only: keep a Handle.
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The frame hooks. A component that does not override one leaves that hook's list at its
  // first call, so idle components cost the frame nothing; do not call these base versions.
  virtual void Update() { noHooks_ |= kNoUpdate; }
  virtual void FixedUpdate() { noHooks_ |= kNoFixedUpdate; }
  virtual void LateUpdate() { noHooks_ |= kNoLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Once, when the game quits, before anything is destroyed: saves belong here.
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Lifecycle;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool queuedStart_ = false;
  bool destroyCalled_ = false;  // OnDestroy runs once, however often destruction reaches it
  static constexpr std::uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
  std::uint8_t noHooks_ = 0;  // the frame hooks found not overridden
};

}  // namespace engine

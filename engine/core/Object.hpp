#pragma once
// Every engine object (scene object or component) lives in a generation-checked slot, so a
// Handle to it reads as null as soon as its destruction is requested and never dangles.
#include <cstdint>
#include <cstddef>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never a live generation
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // False from the moment destruction was requested.
  bool IsAlive() const { return !destroying_; }

  // Slot lookup behind Handle: null for a freed slot, a newer generation or a dying object.
  static Object* Resolve(ObjectId id);
  // The same, dying objects included (the engine's own bookkeeping).
  static Object* ResolveAny(ObjectId id);

 private:
  friend class Engine;
  friend class SceneManager;
  void MarkDestroying() { destroying_ = true; }

  ObjectId id_;
  bool destroying_ = false;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : id_(target ? target->id() : ObjectId{}) {}

  T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId id() const { return id_; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }

  template <class U>
  Handle<U> Cast() const {  // checked down-cast
    T* p = Get();
    return Handle<U>(p ? dynamic_cast<U*>(p) : nullptr);
  }

 private:
  ObjectId id_;
};

}  // namespace engine

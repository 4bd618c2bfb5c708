#pragma once
// Every engine object (scene object or component) lives in a generation-checked slot, so a
// Handle to it reads as null as soon as its destruction is requested and never dangles.
#include <cstdint>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never a live generation
  bool operator==(const ObjectId&) const = default;
};

class Object;

namespace detail {
struct ObjectSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
// Visible here so that resolving a handle inlines: the bus and the frame loop resolve many.
struct ObjectSlots {
  std::vector<ObjectSlot> slots{ObjectSlot{}};  // index 0 stays empty: a default id is null
  std::vector<std::uint32_t> free;
};
inline ObjectSlots objectSlots;
}  // namespace detail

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
  static Object* Resolve(ObjectId id) {
    const auto& slots = detail::objectSlots.slots;
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const detail::ObjectSlot& slot = slots[id.index];
    if (slot.generation != id.generation || !slot.object || slot.object->destroying_) return nullptr;
    return slot.object;
  }

 private:
  friend class Engine;
  // The same, dying objects included: the engine's own bookkeeping only, since a dying object
  // may be freed at the next flush.
  static Object* ResolveAny(ObjectId id);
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
  // A handle to a derived type widens like the pointer does.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : id_(other.id()) {}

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

/*
 * Gives each object a slot in the shared table for its lifetime, reusing the most recently freed
 * index before growing the table. Destruction raises the slot's generation, so ids of the former
 * occupant no longer match.
 */
#include "engine/core/Object.hpp"

#include <vector>

namespace engine {
namespace {
detail::ObjectSlots& Table() { return detail::objectSlots; }
}  // namespace

Object::Object() {
  auto& t = Table();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back(detail::ObjectSlot{});
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
}

Object::~Object() {
  auto& t = Table();
  auto& slot = t.slots[id_.index];
  slot.object = nullptr;
  ++slot.generation;
  // After wrapping around, 0 is skipped because default ids carry it.
  if (slot.generation == 0) slot.generation = 1;
  t.free.push_back(id_.index);
}

Object* Object::ResolveAny(ObjectId id) {
  auto& t = Table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const detail::ObjectSlot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine

#include "engine/core/Object.hpp"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct Slots {
  std::vector<Slot> slots{Slot{}};  // index 0 stays empty so a default id resolves to null
  std::vector<std::uint32_t> free;
};

Slots& Table() {
  static Slots table;
  return table;
}

}  // namespace

Object::Object() {
  auto& t = Table();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
}

Object::~Object() {
  auto& t = Table();
  auto& slot = t.slots[id_.index];
  slot.object = nullptr;
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  t.free.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
  auto& t = Table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  if (slot.generation != id.generation || !slot.object || slot.object->destroying_) return nullptr;
  return slot.object;
}

Object* Object::ResolveAny(ObjectId id) {
  auto& t = Table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine

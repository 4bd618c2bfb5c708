#pragma once
// Live copies: what an original tree's objects and components became in the copy, so that a
// copied field that refers inside the original tree refers to the same place in the copy. A
// reference outside the copied tree stays as it was.
#include <unordered_map>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

class CopyMap {
 public:
  void Add(ObjectId original, Object* copy) { map_[Key(original)] = copy; }
  // The copy of `original`, null when it was not in the copied tree.
  Object* Find(ObjectId original) const {
    auto it = map_.find(Key(original));
    return it == map_.end() ? nullptr : it->second;
  }
  template <class T>
  Handle<T> Remap(const Handle<T>& h) const {
    Object* copy = Find(h.id());
    return copy ? Handle<T>(static_cast<T*>(copy)) : h;
  }

 private:
  static std::uint64_t Key(ObjectId id) { return (std::uint64_t{id.generation} << 32) | id.index; }
  std::unordered_map<std::uint64_t, Object*> map_;
};

// How a field's current value goes to its copy: assigned, handles re-pointed into the copy.
template <class M>
struct FieldCopy {
  static void Copy(const M& from, M& to, const CopyMap&) { to = from; }
};
template <class T>
struct FieldCopy<Handle<T>> {
  static void Copy(const Handle<T>& from, Handle<T>& to, const CopyMap& map) { to = map.Remap(from); }
};
template <class E>
struct FieldCopy<std::vector<E>> {
  static void Copy(const std::vector<E>& from, std::vector<E>& to, const CopyMap& map) {
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) FieldCopy<E>::Copy(from[i], to[i], map);
  }
};

}  // namespace engine

#pragma once
// Every object of one engine filed under its tag, so that lookups by tag cost what they find,
// not the size of the world. It holds objects of any state (inactive, dying, not yet placed in
// a scene): the lookups filter and order what it hands them.
//
// A new object waits unfiled until the next Find, since content and copies set the tag right
// after making it; Retag files an object again after its tag changed; Remove is for its end.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

class TagIndex {
 public:
  TagIndex();
  ~TagIndex();
  TagIndex(const TagIndex&) = delete;
  TagIndex& operator=(const TagIndex&) = delete;

  void Add(GameObject& go);
  void Retag(GameObject& go);
  void Remove(GameObject& go);
  // The objects tagged `tag`, in no order. Valid until the next change of the index.
  const std::vector<GameObject*>& Find(std::string_view tag);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Bucket = std::vector<GameObject*>;
  void File(GameObject& go);
  static void Unlink(Bucket& bucket, GameObject& go);

  // Buckets are never erased: an object points at its own, and node addresses stay put.
  std::unordered_map<std::string, Bucket, Hash, std::equal_to<>> byTag_;
  Bucket unfiled_;
  const Bucket empty_;
};

}  // namespace engine

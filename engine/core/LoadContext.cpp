/*
 * Turns name paths from content into objects and components, and reports content errors with the
 * place they came from. ResolveObject picks roots by the first part of a path and FindBelow walks
 * the rest, both using name indexes filled on demand. RunDeferred and RunChecks set `where` for
 * each entry, so that a Fail raised meanwhile names that entry.
 */
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

void LoadContext::Fail(const std::string& message) const {
  // A place hundreds of levels deep says no more than its two ends.
  constexpr std::size_t kShown = 120;
  std::string place = where;
  // The limit is 2 * 120 + 3 = 243 characters: a place of 300 becomes its first 120, three dots
  // and its last 120.
  if (place.size() > 2 * kShown + 3) place = place.substr(0, kShown) + "..." + place.substr(place.size() - kShown);
  throw ContentError(file_ + ": " + (place.empty() ? "" : place + ": ") + message);
}

GameObject* LoadContext::ResolveObject(const std::string& path) const {
  if (!roots_) return nullptr;
  // Roots are only appended while a tree is built: index the ones added since the last call.
  for (; rootsIndexed_ < roots_->size(); ++rootsIndexed_) {
    GameObject* root = (*roots_)[rootsIndexed_];
    rootsByName_[root->name()].push_back(root);
  }
  const std::size_t slash = path.find('/');
  // With no slash, `slash` is npos and substr takes the whole path as the root's name.
  auto it = rootsByName_.find(std::string_view(path).substr(0, slash));
  if (it == rootsByName_.end()) return nullptr;
  // Roots may share a name: the first one under which the rest of the path resolves wins.
  for (GameObject* root : it->second) {
    if (slash == std::string::npos) return root;
    if (GameObject* g = FindBelow(*root, std::string_view(path).substr(slash + 1))) return g;
  }
  return nullptr;
}

GameObject* LoadContext::FindBelow(GameObject& from, std::string_view path) const {
  // A few children are quicker walked than indexed.
  constexpr std::size_t kIndexedFrom = 8;
  GameObject* at = &from;
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    GameObject* next = nullptr;
    if (at->childCount() < kIndexedFrom) {
      for (std::size_t i = 0; i < at->childCount() && !next; ++i)
        if (GameObject* child = at->GetChild(i); child->IsAlive() && child->name() == part) next = child;
    } else {
      // Filled on the first visit to this object and reused after that. It is filled backwards so
      // that, among children of the same name, the earliest is written last and wins, as in the
      // short walk above.
      auto [entry, fresh] = childrenByName_.try_emplace(at);
      if (fresh)
        for (std::size_t i = at->childCount(); i-- > 0;)
          if (GameObject* child = at->GetChild(i); child->IsAlive()) entry->second[child->name()] = child;
      auto found = entry->second.find(part);
      next = found == entry->second.end() ? nullptr : found->second;
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path matches nothing rather than the start: "Root/" gives null, while "Root" is
  // answered by ResolveObject itself.
  return at == &from ? nullptr : at;
}

std::vector<Component*> LoadContext::ResolveComponents(const std::string& path, const std::string& typeName) const {
  std::vector<Component*> out;
  GameObject* go = ResolveObject(path);
  if (!go) return out;
  const TypeInfo* info = typeName.empty() ? nullptr : go->engine().types().Find(typeName);
  // An unknown type name gives an empty list; only an empty name means components of every type.
  if (!typeName.empty() && !info) return out;
  for (std::size_t i = 0; i < go->componentCount(); ++i) {
    Component* c = go->GetComponentAt(i);
    // Compares the exact dynamic type, so a component of a derived type does not match its base's
    // name.
    if (!info || std::type_index(typeid(*c)) == info->type) out.push_back(c);
  }
  return out;
}

void LoadContext::RunDeferred() {
  // Moved out first, so an entry added by a resolve cannot disturb this loop; it waits for the
  // next call.
  auto pending = std::move(deferred_);
  deferred_.clear();
  for (auto& p : pending) {
    where = p.where;
    p.resolve();
  }
  where.clear();
}

void LoadContext::RunChecks() {
  for (const Built& b : built_) {
    where = b.where;
    for (const auto& [field, isSet] : b.type->required)
      if (!isSet(*b.component)) Fail("required field '" + field + "' of '" + b.type->name + "' is missing or null");
  }
  where.clear();
}

}  // namespace engine

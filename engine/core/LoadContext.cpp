#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/core/Engine.hpp"

namespace engine {

void LoadContext::Fail(const std::string& message) const {
  // A place hundreds of levels deep says no more than its two ends.
  constexpr std::size_t kShown = 120;
  std::string place = where;
  if (place.size() > 2 * kShown + 3) place = place.substr(0, kShown) + "..." + place.substr(place.size() - kShown);
  throw ContentError(file_ + ": " + (place.empty() ? "" : place + ": ") + message);
}

GameObject* LoadContext::ResolveObject(const std::string& path) const {
  std::size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (GameObject* root : *roots_) {
    if (root->name() != head) continue;
    if (slash == std::string::npos) return root;
    if (GameObject* g = root->Find(std::string_view(path).substr(slash + 1))) return g;
  }
  return nullptr;
}

std::vector<Component*> LoadContext::ResolveComponents(const std::string& path, const std::string& typeName) const {
  std::vector<Component*> out;
  GameObject* go = ResolveObject(path);
  if (!go) return out;
  const TypeInfo* info = typeName.empty() ? nullptr : go->engine().types().Find(typeName);
  if (!typeName.empty() && !info) return out;
  for (std::size_t i = 0; i < go->componentCount(); ++i) {
    Component* c = go->GetComponentAt(i);
    if (!info || std::type_index(typeid(*c)) == info->type) out.push_back(c);
  }
  return out;
}

void LoadContext::RunDeferred() {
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

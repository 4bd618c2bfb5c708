/*
 * Lists a scene's live roots and resolves slash-separated paths, matching the first segment
 * against root names and handing the rest to that root's own Find.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

Scene::~Scene() { roots_.clear(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (const auto& r : roots_)
    if (r->IsAlive()) out.push_back(r.get());
  return out;
}

GameObject* Scene::Find(const std::string& path) const {
  std::size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (!r->IsAlive() || r->name() != head) continue;
    if (slash == std::string::npos) return r.get();
    // Roots may share a name, so a miss under one moves on to the next.
    if (GameObject* g = r->Find(std::string_view(path).substr(slash + 1))) return g;
  }
  return nullptr;
}

}  // namespace engine

/*
 * Finds objects by slash-separated path and lists live children. FindUnder takes the last part of
 * the path, and Walk descends depth first, comparing that name before EndsPath checks the
 * ancestors.
 */
#include "player/windows/WindowLookup.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace WindowLookup {
namespace {

// Whether `go` ends the path: its name is the last part and its ancestors the parts before.
bool EndsPath(const engine::GameObject& go, std::string_view path) {
  // For "A/B/C" this matches C, then B on its parent, then A. Ancestors are followed past the
  // search root, so leading parts may name objects above it.
  const engine::GameObject* at = &go;
  while (true) {
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (!at || at->name() != last) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    at = at->parent();
  }
}

engine::GameObject* Walk(engine::GameObject& go, std::string_view path, std::string_view last, bool includeInactive) {
  // A rejected object ends the search of its whole subtree, not just of itself.
  if (!go.IsAlive() || (!includeInactive && !go.activeInHierarchy())) return nullptr;
  if (go.name() == last && EndsPath(go, path)) return &go;
  for (std::size_t i = 0; i < go.childCount(); ++i)
    if (engine::GameObject* f = Walk(*go.GetChild(i), path, last, includeInactive)) return f;
  return nullptr;
}

std::string_view LastPart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

engine::GameObject* FindUnder(engine::GameObject& root, std::string_view path, bool includeInactive) {
  // An empty path would otherwise match an object with an empty name.
  if (path.empty()) return nullptr;
  return Walk(root, path, LastPart(path), includeInactive);
}

std::vector<engine::GameObject*> LiveChildren(const engine::GameObject& parent) {
  std::vector<engine::GameObject*> out;
  // The child count is an upper bound, since dying children are skipped.
  out.reserve(parent.childCount());
  for (std::size_t i = 0; i < parent.childCount(); ++i)
    if (engine::GameObject* c = parent.GetChild(i); c->IsAlive()) out.push_back(c);
  return out;
}

}  // namespace WindowLookup

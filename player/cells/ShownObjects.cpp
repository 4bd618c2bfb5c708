/*
 * Finds shown objects by path with a depth-first walk from each root, and climbs parents to reach
 * a root. Find splits the path at its first slash, and Walk seeks the first name, then resolves
 * the rest below it.
 */
#include "player/cells/ShownObjects.hpp"

#include <string>

namespace ShownObjects {
namespace {

engine::GameObject* Walk(engine::GameObject& at, std::string_view head, std::string_view rest) {
  // A hidden object ends the walk for its whole subtree.
  if (!at.IsAlive() || !at.activeInHierarchy()) return nullptr;
  if (at.name() == head) {
    if (rest.empty()) return &at;
    // When the rest is missing here, the walk goes on into the children for another object of that
    // name.
    if (engine::GameObject* g = at.Find(rest); g && g->IsAlive() && g->activeInHierarchy()) return g;
  }
  for (std::size_t i = 0; i < at.childCount(); ++i)
    if (engine::GameObject* g = Walk(*at.GetChild(i), head, rest)) return g;
  return nullptr;
}

}  // namespace

engine::GameObject* Find(engine::Engine& engine, std::string_view path) {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  // "A/B/C" gives "A" and "B/C"; a path without a slash leaves this empty.
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  for (engine::GameObject* root : engine.AllRoots())
    if (engine::GameObject* g = Walk(*root, head, rest)) return g;
  return nullptr;
}

engine::GameObject& Root(engine::GameObject& object) {
  engine::GameObject* at = &object;
  while (at->parent()) at = at->parent();
  return *at;
}

}  // namespace ShownObjects

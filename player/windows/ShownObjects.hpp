#pragma once
// Lookups among the shown objects (active in the hierarchy, not being destroyed) of every loaded
// scene, the way the inventory-type windows find their parts: a path "A/B/C" names an object C
// whose parent is B whose parent is A, anywhere in the tree; the first in pre-order wins.
// Pointers are valid this frame; keep a Handle.
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace ShownObjects {

engine::GameObject* Find(const engine::Engine& engine, std::string_view path);
// The same below `root` only (root itself included), inactive objects too.
engine::GameObject* FindUnder(engine::GameObject& root, std::string_view path, bool includeInactive);
// The live children of an object, in order (children waiting for destruction left out).
std::vector<engine::GameObject*> LiveChildren(const engine::GameObject& parent);
// The top-most ancestor of an object (the object itself for a root).
engine::GameObject& Root(engine::GameObject& object);

}  // namespace ShownObjects

#pragma once
// Lookups below one window the inventory-type windows and their tests need beside the shown-object
// lookups of player/cells/ShownObjects.hpp: a path "A/B/C" names an object C whose parent is B
// whose parent is A, anywhere below the root; the first in pre-order wins. Pointers are valid
// this frame; keep a Handle.
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace WindowLookup {

// Below `root` (root itself included), inactive objects too when asked.
engine::GameObject* FindUnder(engine::GameObject& root, std::string_view path, bool includeInactive);
// The live children of an object, in order (children waiting for destruction left out).
std::vector<engine::GameObject*> LiveChildren(const engine::GameObject& parent);

}  // namespace WindowLookup

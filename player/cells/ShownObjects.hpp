#pragma once
// Lookups of the item icons and drop targets among the shown objects.
#include <string_view>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace ShownObjects {

// The shown object at a path "A/B/C" whose first name may sit anywhere in the hierarchy (the
// first shown "A", in pre-order over the loaded scenes, that has B/C below it, shown); null
// when none. Valid this frame.
engine::GameObject* Find(engine::Engine& engine, std::string_view path);

// The top-most ancestor of an object (itself for a root).
engine::GameObject& Root(engine::GameObject& object);

}  // namespace ShownObjects

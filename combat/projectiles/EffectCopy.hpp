#pragma once
// The effects a hit leaves (impact, blood, explosions): copies placed in the world, as roots of
// the active scene. A missing template skips its effect, never the hit.
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// A copy of the resource template `path` at that placement. An empty path makes nothing; one
// naming no resource makes nothing and logs a warning. Null when nothing was made; valid this
// frame, keep a Handle.
engine::GameObject* SpawnEffect(engine::Engine& engine, const std::string& path, const glm::vec3& position,
                                const glm::quat& rotation);
// A switched-on copy of a template held in the scene (the level orchestrator's), at `position`
// with no rotation. Null for a null template.
engine::GameObject* CopyEffect(engine::Engine& engine, const engine::GameObject* original, const glm::vec3& position);

/*
 * Makes effect copies in two ways, from a resource path or from an object already in the scene,
 * and sets their placement after the copy is made. Failure is reported as null, so callers can
 * ignore the result and carry on with their hit.
 */
#include "combat/projectiles/EffectCopy.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"

engine::GameObject* SpawnEffect(engine::Engine& engine, const std::string& path, const glm::vec3& position,
                                const glm::quat& rotation) {
  if (path.empty()) return nullptr;
  // Checked first so that the warning can name the missing path.
  if (!engine.resources().Exists(path)) {
    engine::Log::Warning("effect template '" + path + "' is missing: effect skipped");
    return nullptr;
  }
  engine::GameObject* copy = engine.resources().Instantiate(path);
  if (!copy) return nullptr;
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(rotation);
  return copy;
}

engine::GameObject* CopyEffect(engine::Engine& engine, const engine::GameObject* original, const glm::vec3& position) {
  if (!original) return nullptr;
  engine::GameObject* copy = engine.Instantiate(*original);
  if (!copy) return nullptr;
  if (!copy->activeSelf()) copy->SetActive(true);  // templates wait inactive
  copy->transform().SetPosition(position);
  // The identity rotation (w comes first) replaces whatever facing the copy took from its
  // template.
  copy->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  return copy;
}

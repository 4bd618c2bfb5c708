/*
 * Loads JSON object templates by path, caches them and builds copies into a scene. Instantiate
 * gets the document from LoadTemplate, which reads the file only on a cache miss, and hands it to
 * the scene manager. Documents are shared and const, so one parsed copy serves many instances.
 */
#include "engine/scene/Resources.hpp"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/scene/ContentJson.hpp"
#include "engine/scene/SceneManager.hpp"

namespace engine {

Resources& Engine::resources() {
  if (auto* r = FindSystem<Resources>()) return *r;
  throw std::logic_error("this engine has no resources");
}

Resources::~Resources() = default;

std::string Resources::FileOf(const std::string& path) const {
  return engine_.scenes().contentRoot() + "/resources/" + path + ".json";
}

bool Resources::Exists(const std::string& path) const {
  // Any ".." in the path is refused, even inside a name such as "a..b".
  if (path.empty() || path.find("..") != std::string::npos) return false;
  return std::filesystem::is_regular_file(FileOf(path));
}

std::shared_ptr<const nlohmann::json> Resources::LoadTemplate(const std::string& path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  std::string file = "resources/" + path + ".json";
  if (!Exists(path)) throw ContentError(file + ": no such resource");
  std::ifstream in(FileOf(path));
  auto doc = ParseContent(in, file);
  if (!doc.is_object()) throw ContentError(file + ": expected one object in JSON");
  auto shared = std::make_shared<const nlohmann::json>(std::move(doc));
  // Stored only once parsed and checked, so a failed load is tried again next time.
  templates_[path] = shared;
  return shared;
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
  auto doc = LoadTemplate(path);
  Scene& scene = parent ? *parent->scene() : engine_.scenes().EnsureActiveScene();
  auto roots = engine_.scenes().Build(*doc, "resources/" + path + ".json", scene, parent);
  return roots.empty() ? nullptr : roots.front();
}

void Resources::UnloadUnusedAssets() {
  // A count of 1 means the map is the sole holder.
  std::erase_if(templates_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

}  // namespace engine

#pragma once
// Resources by path under content/resources: object templates (JSON) to copy into a scene.
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/System.hpp"

namespace engine {

class Engine;
class GameObject;

class Resources final : public System {
 public:
  explicit Resources(Engine& engine) : engine_(engine) {}
  ~Resources() override;

  bool Exists(const std::string& path) const;
  // The parsed template; throws ContentError when missing or malformed.
  std::shared_ptr<const nlohmann::json> LoadTemplate(const std::string& path);
  // A copy of the template under `parent` (or as a root of the active scene), woken at once.
  // The pointer is valid this frame; keep a Handle.
  GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
  // Forgets loaded templates that nothing holds any more.
  void UnloadUnusedAssets();
  std::size_t loadedCount() const { return templates_.size(); }

 private:
  std::string FileOf(const std::string& path) const;

  Engine& engine_;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> templates_;
};

}  // namespace engine

#pragma once
// A loaded scene: a name and the root objects it owns.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {

class GameObject;

class Scene final : public Object {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene() override;

  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  std::size_t rootCount() const { return roots_.size(); }
  // An object by "Root/Child/..." path among this scene's roots.
  GameObject* Find(const std::string& path) const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneManager;
  friend class SceneList;

  std::string name_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine

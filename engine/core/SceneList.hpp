#pragma once
// The loaded scenes of one engine, in load order, the active one, and the persistent scene
// that keeps objects across scene changes. Content loading (engine/scene) adds scenes here;
// object creation and lookups read it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"

namespace engine {

class Engine;
class GameObject;

class SceneList {
 public:
  explicit SceneList(Engine& engine);
  ~SceneList();

  // A new, empty, loaded scene at the end of the list; it does not become active.
  Scene& Add(std::string name);
  // Takes back the scene most recently added (a load that failed), with whatever it holds.
  void RemoveLast(Scene& scene);

  // Pointers: valid while the scene is loaded; keep a Handle<Scene> across frames.
  Scene* activeScene() const { return active_; }
  bool SetActiveScene(Scene& scene);  // false for an unloaded scene or the persistent one
  Scene* GetSceneByName(const std::string& name) const;  // loaded scenes only
  std::vector<Scene*> loadedScenes() const;               // in load order, persistent excluded
  // The same walk without making a list: f(const Scene&) for each.
  template <class F>
  void ForEachLoaded(F&& f) const {
    for (const auto& s : scenes_)
      if (s->isLoaded()) f(static_cast<const Scene&>(*s));
  }
  Scene& persistent() { return *persistent_; }
  const Scene& persistent() const { return *persistent_; }
  // An object made when no scene is loaded goes to this scene.
  Scene& EnsureActiveScene();

  // A root object moves to the persistent scene (kept across scene changes).
  void MoveToPersistent(GameObject& root);
  // Marks the scene unloaded and destroys its objects at the next flush; the next loaded
  // scene becomes active when it was.
  void Unload(Scene& scene);
  // After a destruction flush: frees unloaded scenes whose objects are gone.
  void ReleaseUnloaded();

 private:
  Engine& engine_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
};

}  // namespace engine

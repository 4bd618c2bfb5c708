#pragma once
// Scenes from content files by name: single or additive, in one call or in the background
// (progress held at 0.9 until activation is allowed), and unload. The loaded scenes themselves,
// the active one and the persistent one live in the engine's SceneList; the accessors here
// read it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneList.hpp"
#include "engine/core/System.hpp"

namespace engine {

class Engine;
class GameObject;
class LoadContext;

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  float progress = 0.0f;
  bool isDone = false;
  // While false a load stops at 0.9 and its scene stays unbuilt.
  bool allowSceneActivation = true;
  Handle<Scene> scene;          // the loaded scene, once done
  std::string error;            // set when the load failed (isDone is then true)
  std::function<void(AsyncOperation&)> completed;
};

class SceneManager final : public System {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager() override;

  void SetContentRoot(std::string root) { contentRoot_ = std::move(root); }
  const std::string& contentRoot() const { return contentRoot_; }
  // Whether content/scenes/NAME.json exists.
  bool Exists(const std::string& name) const;

  // Throws ContentError naming the file and the place in it.
  Scene& LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
  // Destroys the scene's objects this frame; the operation is done on the next frame.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);

  // The engine's SceneList, for callers that reach scenes through the loader.
  Scene* activeScene() const { return list_.activeScene(); }
  bool SetActiveScene(Scene& scene) { return list_.SetActiveScene(scene); }
  Scene* GetSceneByName(const std::string& name) const { return list_.GetSceneByName(name); }
  std::vector<Scene*> loadedScenes() const { return list_.loadedScenes(); }
  Scene& persistent() { return list_.persistent(); }
  Scene& EnsureActiveScene() { return list_.EnsureActiveScene(); }
  void MoveToPersistent(GameObject& root) { list_.MoveToPersistent(root); }

  // Called after a scene has been built and woken.
  int AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> handler);
  void RemoveSceneLoaded(int id);

  // Called once a loaded scene's objects are built and in the scene, before any of them wakes
  // and before a single load unloads the other scenes (a world built from the scene, such as
  // the navmesh, is ready for what they do in Awake and Start). A handler that throws
  // ContentError fails the load: the scene is dropped unwoken and the other scenes stay as they
  // were; any other error is logged and the load goes on.
  int AddSceneBuilt(std::function<void(Scene&)> handler);
  void RemoveSceneBuilt(int id);

  // Builds a scene or template object tree under `parent` (or as roots of `scene`) from JSON;
  // the objects wake once the whole tree is built and its references resolved.
  // `beforeActivate` runs once the tree is built, checked and in the scene, before anything in
  // it wakes; if it throws, the tree is taken out again unwoken and the error passes on.
  // `beforeWake` runs after it, just before the tree wakes.
  std::vector<GameObject*> Build(const nlohmann::json& objects, const std::string& file, Scene& scene, GameObject* parent,
                                 const std::function<void()>& beforeWake = {},
                                 const std::function<void()>& beforeActivate = {});

  // Builds scene `name`'s object tree as a load would, in a scene of its own that is never in
  // the scene list, and hands it to `look` before anything in it wakes (no Awake, no scene
  // handlers); the tree is freed when `look` returns. For tools that read what content holds,
  // such as the navmesh bake. Throws ContentError as LoadScene does.
  void Inspect(const std::string& name, const std::function<void(Scene&)>& look);

  // Per frame, after the routines: background loads and unloads.
  void Process();
  void AfterUpdate() override { Process(); }

 private:
  struct Pending {
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<nlohmann::json> document;
    int stage = 0;
    bool unload = false;
  };

  // The checked, unplaced tree of a scene or template; `roots` lists its roots for `ctx`.
  std::vector<std::unique_ptr<GameObject>> BuildTree(const nlohmann::json& objects, Scene& scene, LoadContext& ctx,
                                                     std::vector<GameObject*>& roots);
  static GameObject* BuildObject(Engine& engine, const nlohmann::json& j, Scene& scene, GameObject* parent,
                                 LoadContext& ctx, std::vector<std::unique_ptr<GameObject>>* rootsOut);
  std::shared_ptr<nlohmann::json> ReadScene(const std::string& name) const;
  Scene& Instantiate(const std::string& name, const nlohmann::json& document, LoadSceneMode mode);
  void Complete(Pending& p);

  Engine& engine_;
  SceneList& list_;
  std::string contentRoot_;
  std::vector<Pending> pending_;
  std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> loadedHandlers_;
  std::vector<std::pair<int, std::function<void(Scene&)>>> builtHandlers_;
  int nextHandler_ = 1;
};

}  // namespace engine

#pragma once
// The headless engine: owns the world and advances it one frame per Tick, in a fixed order:
// pre-frame pollers (input), fixed steps, pending starts, updates, delayed calls, routines,
// late updates, HTTP completions, destruction.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"

namespace engine {

class Scene;
class SceneManager;
class Scheduler;
class TypeRegistry;
class Resources;
class Http;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the game runs in (the most recently made one that still lives).
  static Engine& Current();
  static bool HasCurrent();

  void Tick(float dt);
  // The quit phase: OnApplicationQuit on every live component (over a snapshot, each guarded),
  // before anything is destroyed. Runs once; ~Engine calls it when nobody did.
  void Quit();
  bool quitting() const { return quit_; }
  // Work run at the start of every tick, before the fixed steps, in the order added (injected
  // input and the UI's pointer events). Returns an id for RemovePreFramePoller.
  int AddPreFramePoller(std::function<void()> poll);
  void RemovePreFramePoller(int id);

  // Objects. A new object goes into the active scene unless a parent is given.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject* CreateObjectIn(Scene& scene, std::string name);
  // Deferred to the end of the frame; hidden from lookups and handles at once.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // At once outside a frame (tests, teardown); inside a frame the same as Destroy.
  void DestroyImmediate(GameObject* object);

  // Lookups over loaded scenes (the persistent one included). Name and tag lookups see
  // active objects only; FindObjectsOfType can include inactive ones.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* root : AllRoots())
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* root : AllRoots())
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  std::vector<GameObject*> AllRoots() const;

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  // Real time source for realtime waits; tests step it themselves.
  void SetRealtimeSource(std::function<double()> source) { realtime_ = std::move(source); }

  SceneManager& scenes() { return *scenes_; }
  Scheduler& scheduler() { return *scheduler_; }
  TypeRegistry& types() { return *types_; }
  Resources& resources() { return *resources_; }
  Http& http() { return *http_; }

  // Runs a callback guarded: an error is logged with the object's name, the frame goes on.
  static void Guard(const GameObject* where, const char* what, const std::function<void()>& call);

 private:
  friend class GameObject;
  friend class Component;
  friend class Lifecycle;
  friend class SceneManager;

  void RunFixedSteps(float dt);
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void FlushDestroyed();

  Time time_;
  Random random_;
  std::function<double()> realtime_;
  double fixedAccumulator_ = 0.0;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<TypeRegistry> types_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Http> http_;  // polled after late updates
  std::vector<Component*> updateList_;   // awake components, in order of awakening
  std::vector<Component*> pendingStart_;
  std::vector<Object*> destroyQueue_;
  Engine* previous_ = nullptr;
  bool inTick_ = false;
  bool quit_ = false;
  bool flushing_ = false;
  std::vector<std::pair<int, std::function<void()>>> preFramePollers_;
  int nextPollerId_ = 1;
};

}  // namespace engine

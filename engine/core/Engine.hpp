#pragma once
// The headless engine: owns the world and advances it one frame per Tick, in a fixed order
// (the frame's time bounded first, once for every system; see Tick):
//   1. PreFrame systems (input, UI pointer events)
//   2. fixed steps from an accumulator: FixedUpdate, FixedStep systems, AfterFixed systems
//   3. pending starts, then Update
//   4. AfterUpdate systems (delayed calls and routines, scene loading, ...)
//   5. Animate systems
//   6. LateUpdate, then Late systems
//   7. Poll systems (HTTP completions)
//   8. destruction flush, then Destroyed systems with the freed ids
// Quit() is a phase of its own: OnApplicationQuit on every live component, then Quit systems,
// before anything is destroyed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneList.hpp"
#include "engine/core/System.hpp"
#include "engine/core/TagIndex.hpp"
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
  // With the standard systems (scenes, scheduler, HTTP).
  Engine();
  // Only the core: the scheduler and whatever the caller adds.
  struct Bare {};
  explicit Engine(Bare);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the game runs in: the most recently made one that still lives. Throws
  // std::logic_error when none lives.
  static Engine& Current();
  static bool HasCurrent();

  // One frame of dt seconds. A negative, NaN or infinite dt is refused (logged, taken as 0); one
  // longer than maxFrameTime() is clamped to it, once, so game time, the fixed steps (physics),
  // the crowd and the animators all advance by the same amount. [Limit: 0 <= dt <= maxFrameTime()]
  void Tick(float dt);
  // The longest frame Tick advances, in seconds; 1/3 s unless set. A refused value (not finite
  // or <= 0) is logged and leaves the setting as it was. [Limit: > 0, finite]
  void SetMaxFrameTime(float seconds);
  float maxFrameTime() const { return maxFrameTime_; }
  static constexpr float kDefaultMaxFrameTime = 1.0f / 3.0f;
  // The quit phase: OnApplicationQuit on every live component (over a snapshot, each guarded),
  // then the Quit systems, before anything is destroyed. Runs once; ~Engine calls it when
  // nobody did. Asked inside a frame (from a component, a routine or a system) it runs at the
  // end of that frame, after its last system; a Tick after the quit does nothing.
  void Quit();
  // True from the start of the quit phase.
  bool quitting() const { return quit_; }

  // Systems. The engine owns them; they live until the world is torn down, and are destroyed
  // in the reverse order of their adding. One system per type.
  template <class T, class... Args>
  T& AddSystem(PhaseMask phases, int order, Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *made;
    Register(std::move(made), detail::SystemTypeIndex<T>(), phases, order);
    return ref;
  }
  // Null when the engine has no system of that type.
  template <class T>
  T* FindSystem() const {
    std::size_t i = detail::SystemTypeIndex<T>();
    return i < byType_.size() ? static_cast<T*>(byType_[i]) : nullptr;
  }

  // Objects. A new object goes into the active scene unless a parent is given.
  // The pointer is valid until the object is destroyed; keep a Handle.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject* CreateObjectIn(Scene& scene, std::string name);
  // A copy of a live object and its children as they are now: names, tags, layers, active
  // flags, enabled switches, transforms and every registered field's current value; a field
  // that refers inside the copied tree refers to the copy, one outside stays. Under `parent` the
  // copy keeps the original's local placement; without one it is a root of the active scene at
  // the original's world placement. The copy wakes like any new object (Awake and OnEnable at
  // once when active, Start before its first update); running routines, delayed calls and world
  // handles (bodies, agents) are not copied: its components make their own as they wake.
  // Dying children are left out. Refused (logged, null, nothing made) for a dying original or
  // one holding a component of an unregistered type. Valid this frame; keep a Handle.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

  // Deferred to the end of the frame; hidden from lookups and handles at once.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // At once outside a frame (tests, teardown); inside a frame the same as Destroy.
  void DestroyImmediate(GameObject* object);

  // Lookups over loaded scenes (the persistent one included). Name and tag lookups see
  // active objects only; FindObjectsOfType can include inactive ones. Null when nothing
  // matches. Returned pointers are valid this frame; keep a Handle. Results come in world
  // order: loaded scenes in load order, then the persistent one; roots in order, each followed
  // by its children depth first. Tag lookups read an index: their cost follows the matches
  // (times their depth), not the size of the world.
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

  SceneList& sceneList() { return sceneList_; }
  const SceneList& sceneList() const { return sceneList_; }
  Scheduler& scheduler() { return *scheduler_; }
  TypeRegistry& types() { return *types_; }
  // The standard systems; each is defined beside its system and throws std::logic_error on
  // an engine made Bare without it.
  SceneManager& scenes();
  Resources& resources();
  Http& http();

  // Runs a callback guarded: an error is logged with the object's name, the frame goes on.
  template <class F>
  static void Guard(const GameObject* where, const char* what, F&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      LogFailure(where, what, e.what());
    } catch (...) {
      LogFailure(where, what, "unknown error");
    }
  }
  static void LogFailure(const GameObject* where, const char* what, const char* error);

 private:
  friend class GameObject;
  friend class Component;
  friend class Lifecycle;
  friend class SceneManager;

  template <void (Component::*Call)(), std::uint8_t Bit>
  void RunHook(std::vector<Component*>& list, const char* what);
  void AddToHooks(Component& c);

  void Register(std::unique_ptr<System> system, std::size_t typeIndex, PhaseMask phases, int order);
  template <class F>
  void ForPhase(Phase phase, F&& call);
  float BoundFrameTime(float dt) const;
  void RunFixedSteps(float dt);
  void RunStarts();
  void FlushDestroyed();
  void RunQuit();
  // A tagged object and where it stands in the world: scene, then sibling index per level.
  struct Placed {
    std::vector<std::size_t> place;
    GameObject* object = nullptr;
    static bool Before(const Placed& a, const Placed& b) { return a.place < b.place; }
  };
  static bool WorldPlace(const GameObject& go, const std::vector<const Scene*>& scenes, std::vector<std::size_t>& place);
  std::vector<Placed> TaggedInWorldOrder(std::string_view tag) const;
  void TearDown();

  Time time_;
  Random random_;
  std::function<double()> realtime_;
  float maxFrameTime_ = kDefaultMaxFrameTime;
  // Before the scenes: it outlives every object. Filed lazily, so lookups (const) update it.
  mutable TagIndex tags_;
  SceneList sceneList_;
  Scheduler* scheduler_ = nullptr;  // owned in systems_
  std::unique_ptr<TypeRegistry> types_;

  struct PhaseEntry {
    int order;
    System* system;
  };
  std::vector<std::unique_ptr<System>> systems_;  // in the order added
  std::vector<PhaseEntry> phases_[static_cast<int>(Phase::Count)];
  std::vector<System*> byType_;

  // Started components with a frame hook, in order of starting; a null entry is one that went
  // off the list (no such hook, or destroyed) and is compacted at the next flush.
  std::vector<Component*> fixedList_;
  std::vector<Component*> updateList_;
  std::vector<Component*> lateList_;
  bool hookHoles_ = false;
  std::vector<Component*> pendingStart_;
  std::vector<Object*> destroyQueue_;
  bool inTick_ = false;
  bool quit_ = false;
  bool quitAsked_ = false;  // inside a frame, for its end
  bool flushing_ = false;
};

}  // namespace engine

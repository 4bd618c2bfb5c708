#include "engine/core/Engine.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {
namespace {
// Live engines, oldest first; Current is the newest. An engine leaves the list when it dies,
// so Current never returns a freed one.
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> live;
  return live;
}
}  // namespace

namespace detail {
std::size_t NextSystemTypeIndex() {
  static std::size_t next = 0;
  return next++;
}
}  // namespace detail

Engine::Engine(Bare) : sceneList_(*this), types_(std::make_unique<TypeRegistry>()) {
  LiveEngines().push_back(this);
  scheduler_ = &AddSystem<Scheduler>(Phase::AfterUpdate, SystemOrder::Scheduler, *this);
}

Engine::Engine() : Engine(Bare{}) { InstallStandardSystems(*this); }

Engine::~Engine() {
  Quit();
  TearDown();
  std::erase(LiveEngines(), this);
}

void Engine::TearDown() {
  // The world goes while the systems it may call still exist; then the systems, newest first
  // (routines' frames die before the HTTP requests they may cancel).
  for (Scene* s : sceneList_.loadedScenes())
    for (GameObject* r : s->GetRootGameObjects()) Destroy(r);
  for (GameObject* r : sceneList_.persistent().GetRootGameObjects()) Destroy(r);
  FlushDestroyed();
  for (auto& list : phases_) list.clear();
  std::fill(byType_.begin(), byType_.end(), nullptr);
  while (!systems_.empty()) systems_.pop_back();
  scheduler_ = nullptr;
}

Engine& Engine::Current() {
  if (LiveEngines().empty()) throw std::logic_error("no engine is running");
  return *LiveEngines().back();
}
bool Engine::HasCurrent() { return !LiveEngines().empty(); }

void Engine::LogFailure(const GameObject* where, const char* what, const char* error) {
  Log::Error((where ? where->name() : std::string("engine")) + ": " + what + ": " + error);
}

void Engine::Register(std::unique_ptr<System> system, std::size_t typeIndex, PhaseMask phases, int order) {
  if (typeIndex < byType_.size() && byType_[typeIndex]) throw std::logic_error("a system of this type is already added");
  if (byType_.size() <= typeIndex) byType_.resize(typeIndex + 1, nullptr);
  byType_[typeIndex] = system.get();
  for (int p = 0; p < static_cast<int>(Phase::Count); ++p) {
    if (!phases.Has(static_cast<Phase>(p))) continue;
    auto& list = phases_[p];
    // Stable among equal orders: the first added runs first.
    auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const PhaseEntry& e) { return o < e.order; });
    list.insert(at, PhaseEntry{order, system.get()});
  }
  systems_.push_back(std::move(system));
}

template <class F>
void Engine::ForPhase(Phase phase, F&& call) {
  // Index, not iterators: a system may add another (made on first use) mid-phase.
  auto& list = phases_[static_cast<int>(phase)];
  for (std::size_t i = 0; i < list.size(); ++i) {
    System* s = list[i].system;
    Guard(nullptr, "system", [&] { call(*s); });
  }
}

namespace {
// How far ahead of the call a frame pass asks for a component's memory. [Limit: >= 1]
constexpr std::size_t kPrefetchAhead = 8;
}  // namespace

template <void (Component::*Call)(), std::uint8_t Bit>
void Engine::RunHook(std::vector<Component*>& list, const char* what) {
  // Removal happens only at the flush and additions append: index up to the pass's count, so
  // what is made this frame waits for its start. One try around the loop; a throw abandons
  // that one call and the pass goes on at the next component.
  // Nothing adds to or removes from the list during a pass (starts list before it, the flush
  // compacts after it), so its storage stays put and is read once, not after every call.
  const std::size_t n = list.size();
  Component** const at = list.data();
  std::size_t i = 0;
  while (i < n) {
    try {
      for (; i < n; ++i) {
        // Components are scattered over the heap: ask for one a few places ahead, so a long
        // list does not wait on memory at every call.
        if (i + kPrefetchAhead < n) __builtin_prefetch(at[i + kPrefetchAhead]);
        Component* c = at[i];
        // enableCalled_ is "enabled and active in the hierarchy", kept by the lifecycle; reading
        // it instead of the owner keeps the pass on the component's own cache line.
        if (!c || !c->enableCalled_ || c->destroying_) continue;
        (c->*Call)();
        if (c->noHooks_ & Bit) {
          at[i] = nullptr;
          hookHoles_ = true;
        }
      }
    } catch (const std::exception& e) {
      LogFailure(&at[i]->gameObject(), what, e.what());
      ++i;
    } catch (...) {
      LogFailure(&at[i]->gameObject(), what, "unknown error");
      ++i;
    }
  }
}

void Engine::AddToHooks(Component& c) {
  fixedList_.push_back(&c);
  updateList_.push_back(&c);
  lateList_.push_back(&c);
}

void Engine::Tick(float dt) {
  struct InTick {
    bool& flag;
    explicit InTick(bool& f) : flag(f) { flag = true; }
    ~InTick() { flag = false; }
  } inTick(inTick_);
  if (quit_) return;  // the world has quit: nothing moves any more
  dt = BoundFrameTime(dt);
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  time_.realtimeSinceStartup = realtime_ ? realtime_() : time_.unscaledTime;
  ++time_.frameCount;

  ForPhase(Phase::PreFrame, [](System& s) { s.PreFrame(); });
  RunFixedSteps(time_.deltaTime);
  RunStarts();
  RunHook<&Component::Update, Component::kNoUpdate>(updateList_, "Update");
  ForPhase(Phase::AfterUpdate, [](System& s) { s.AfterUpdate(); });
  const float scaled = time_.deltaTime;
  ForPhase(Phase::Animate, [scaled](System& s) { s.Animate(scaled); });
  RunHook<&Component::LateUpdate, Component::kNoLateUpdate>(lateList_, "LateUpdate");
  ForPhase(Phase::Late, [](System& s) { s.Late(); });
  ForPhase(Phase::Poll, [](System& s) { s.Poll(); });
  FlushDestroyed();
  if (quitAsked_) RunQuit();  // asked during the frame: after its last system
}

float Engine::BoundFrameTime(float dt) const {
  if (!std::isfinite(dt) || dt < 0.0f) {
    Log::Warning("Engine::Tick: frame time " + std::to_string(dt) + " s refused; the frame advances 0 s");
    return 0.0f;
  }
  return std::min(dt, maxFrameTime_);
}

void Engine::SetMaxFrameTime(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0f) {
    Log::Warning("Engine::SetMaxFrameTime: " + std::to_string(seconds) + " s refused; it stays " +
                 std::to_string(maxFrameTime_) + " s");
    return;
  }
  maxFrameTime_ = seconds;
}

void Engine::RunFixedSteps(float dt) {
  // The frame is already bounded, so every step owed is run: physics never falls behind the
  // game time.
  double& owed = time_.fixedAccumulator;
  owed += dt;
  const float step = time_.fixedDeltaTime >= 0.001f ? time_.fixedDeltaTime : 0.02f;
  while (owed + 1e-9 >= step) {
    owed -= step;
    time_.inFixedStep = true;
    RunHook<&Component::FixedUpdate, Component::kNoFixedUpdate>(fixedList_, "FixedUpdate");
    ForPhase(Phase::FixedStep, [step](System& s) { s.FixedStep(step); });
    time_.inFixedStep = false;
    ForPhase(Phase::AfterFixed, [](System& s) { s.AfterFixed(); });
  }
}

void Engine::RunStarts() {
  std::vector<Component*> pending;
  pending.swap(pendingStart_);
  for (Component* c : pending) {
    c->queuedStart_ = false;
    if (!c->IsAlive() || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when enabled
    c->started_ = true;
    AddToHooks(*c);  // listed once started: the frame passes need not ask
    Guard(&c->gameObject(), "Start", [c] { c->Start(); });
  }
}

namespace {
void CollectComponents(GameObject& go, std::vector<ObjectId>& out) {
  for (std::size_t i = 0; i < go.componentCount(); ++i) out.push_back(go.GetComponentAt(i)->id());
  for (std::size_t i = 0; i < go.childCount(); ++i) CollectComponents(*go.GetChild(i), out);
}
}  // namespace

void Engine::Quit() {
  if (quit_) return;
  if (inTick_) {
    quitAsked_ = true;  // the frame finishes first: every pass of it sees the same world
    return;
  }
  RunQuit();
}

void Engine::RunQuit() {
  if (quit_) return;
  quit_ = true;
  quitAsked_ = false;
  std::vector<ObjectId> all;
  for (GameObject* root : AllRoots()) CollectComponents(*root, all);
  for (ObjectId id : all) {
    // A quit hook may destroy others: skip what died meanwhile.
    auto* c = static_cast<Component*>(Object::Resolve(id));
    if (c && c->awoken_) Guard(&c->gameObject(), "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
  }
  ForPhase(Phase::Quit, [](System& s) { s.Quit(); });
}

namespace {
// Disable and destroy callbacks, children first; collects the ids of everything that goes.
void DestroyCallbacks(GameObject& go, std::vector<ObjectId>& freed) {
  for (std::size_t i = 0; i < go.childCount(); ++i) DestroyCallbacks(*go.GetChild(i), freed);
  for (std::size_t i = 0; i < go.componentCount(); ++i) {
    freed.push_back(go.GetComponentAt(i)->id());
    Lifecycle::Destroy(*go.GetComponentAt(i));
  }
  freed.push_back(go.id());
}
bool AncestorDying(const GameObject& go) {
  for (const GameObject* p = go.parent(); p; p = p->parent())
    if (!p->IsAlive()) return true;
  return false;
}
}  // namespace

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  if (parent) {
    std::unique_ptr<GameObject> go(new GameObject(*this, std::move(name)));
    GameObject* raw = go.get();
    raw->parent_ = parent;
    raw->scene_ = parent->scene_;
    raw->awakeDeferred_ = parent->awakeDeferred_;
    if (!parent->IsAlive()) raw->MarkDestroying();  // goes with its parent at the flush, never wakes
    raw->siblingHint_ = parent->children_.size();
    parent->children_.push_back(std::move(go));
    raw->RefreshActiveInHierarchy(parent->activeInHierarchy_);
    return raw;
  }
  return CreateObjectIn(sceneList_.EnsureActiveScene(), std::move(name));
}

GameObject* Engine::CreateObjectIn(Scene& scene, std::string name) {
  std::unique_ptr<GameObject> go(new GameObject(*this, std::move(name)));
  GameObject* raw = go.get();
  raw->scene_ = &scene;
  raw->siblingHint_ = scene.roots_.size();
  scene.roots_.push_back(std::move(go));
  return raw;
}

void Engine::Destroy(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->MarkDestroying();
    for (std::size_t i = 0; i < g->componentCount(); ++i) g->GetComponentAt(i)->MarkDestroying();
    for (std::size_t i = 0; i < g->childCount(); ++i) stack.push_back(g->GetChild(i));
  }
  destroyQueue_.push_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || !component->IsAlive()) return;
  component->MarkDestroying();
  destroyQueue_.push_back(component);
}

void Engine::FlushDestroyed() {
  if (flushing_) return;  // an OnDestroy asked again: the running flush picks the new ones up
  struct Flushing {
    bool& flag;
    explicit Flushing(bool& f) : flag(f) { flag = true; }
    ~Flushing() { flag = false; }
  } flushing(flushing_);
  if (destroyQueue_.empty()) {
    if (hookHoles_) {
      for (auto* list : {&fixedList_, &updateList_, &lateList_}) std::erase(*list, nullptr);
      hookHoles_ = false;
    }
    sceneList_.ReleaseUnloaded();
    return;
  }
  // Callbacks first (they may destroy more), then the lists, then the memory.
  std::vector<Object*> doomed;
  std::vector<ObjectId> freed;
  while (!destroyQueue_.empty()) {
    std::vector<Object*> batch;
    batch.swap(destroyQueue_);
    for (Object* o : batch) {
      doomed.push_back(o);
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyCallbacks(*go, freed);
      else if (auto* c = dynamic_cast<Component*>(o)) {
        freed.push_back(c->id());
        Lifecycle::Destroy(*c);
      }
    }
  }
  auto dead = [](Component* c) { return !c || !c->IsAlive(); };
  for (auto* list : {&fixedList_, &updateList_, &lateList_}) std::erase_if(*list, dead);
  hookHoles_ = false;
  std::erase_if(pendingStart_, dead);
  scheduler_->DropDead();  // before the memory goes: a dying routine frame may still hold its owner

  // One pass per list that loses members, so a flush is linear in what it frees. Objects under
  // a dying ancestor go with it.
  std::vector<std::vector<std::unique_ptr<GameObject>>*> objectLists;
  std::vector<std::vector<std::unique_ptr<Component>>*> componentLists;
  std::unordered_set<const void*> seen;
  for (Object* o : doomed) {
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      if (AncestorDying(*go)) continue;
      auto* list = go->parent_ ? &go->parent_->children_ : &go->scene_->roots_;
      if (seen.insert(list).second) objectLists.push_back(list);
    } else if (auto* c = static_cast<Component*>(o); c->owner_->IsAlive() && !AncestorDying(*c->owner_)) {
      auto* list = &c->owner_->components_;
      if (seen.insert(list).second) componentLists.push_back(list);
    }
  }
  for (auto* list : componentLists) std::erase_if(*list, [](const auto& p) { return !p->IsAlive(); });
  for (auto* list : objectLists) std::erase_if(*list, [](const auto& p) { return !p->IsAlive(); });
  sceneList_.ReleaseUnloaded();
  const std::span<const ObjectId> ids(freed);
  ForPhase(Phase::Destroyed, [ids](System& s) { s.Destroyed(ids); });
}

void Engine::DestroyImmediate(GameObject* object) {
  Destroy(object);
  // Inside a frame the update and routine passes are walking their lists: wait for the flush.
  if (!inTick_ && !scheduler_->stepping()) FlushDestroyed();
}

std::vector<GameObject*> Engine::AllRoots() const {
  // Called by every lookup: one list, no per-scene copies.
  std::vector<GameObject*> out;
  const auto add = [&out](const Scene& scene) {
    for (const auto& r : scene.roots_)
      if (r->IsAlive()) out.push_back(r.get());
  };
  sceneList_.ForEachLoaded(add);
  add(sceneList_.persistent());
  return out;
}

namespace {
GameObject* FindActive(GameObject& go, std::string_view name) {
  if (!go.activeInHierarchy()) return nullptr;
  if (go.name() == name) return &go;
  for (std::size_t i = 0; i < go.childCount(); ++i)
    if (GameObject* c = go.GetChild(i); c->IsAlive())
      if (GameObject* f = FindActive(*c, name)) return f;
  return nullptr;
}
}  // namespace

bool Engine::WorldPlace(const GameObject& go, const std::vector<const Scene*>& scenes, std::vector<std::size_t>& place) {
  // What a walk from the roots would reach: every object on the way alive, active and in its
  // parent's list, the root in a scene that is looked in.
  place.clear();
  const GameObject* g = &go;
  for (;;) {
    if (!g->IsAlive() || !g->activeInHierarchy()) return false;
    const std::size_t at = g->PlaceAmongSiblings();
    if (at == GameObject::kNotPlaced) return false;
    place.push_back(at);
    if (!g->parent_) break;
    g = g->parent_;
  }
  const auto scene = std::find(scenes.begin(), scenes.end(), g->scene_);
  if (scene == scenes.end()) return false;
  place.push_back(static_cast<std::size_t>(scene - scenes.begin()));
  std::reverse(place.begin(), place.end());
  return true;
}

std::vector<Engine::Placed> Engine::TaggedInWorldOrder(std::string_view tag) const {
  std::vector<Placed> found;
  const std::vector<GameObject*>& tagged = tags_.Find(tag);
  if (tagged.empty()) return found;
  std::vector<const Scene*> scenes;
  sceneList_.ForEachLoaded([&scenes](const Scene& s) { scenes.push_back(&s); });
  scenes.push_back(&sceneList_.persistent());
  Placed p;
  for (GameObject* go : tagged)
    if (WorldPlace(*go, scenes, p.place)) {
      p.object = go;
      found.push_back(p);
    }
  return found;
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string path(nameOrPath);
    if (!path.empty() && path[0] == '/') path.erase(0, 1);
    for (Scene* s : sceneList_.loadedScenes())
      if (GameObject* g = s->Find(path); g && g->activeInHierarchy()) return g;
    GameObject* g = sceneList_.persistent().Find(path);
    return g && g->activeInHierarchy() ? g : nullptr;
  }
  for (GameObject* r : AllRoots())
    if (GameObject* f = FindActive(*r, nameOrPath)) return f;
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  const std::vector<Placed> found = TaggedInWorldOrder(tag);
  const auto first = std::min_element(found.begin(), found.end(), Placed::Before);
  return first == found.end() ? nullptr : first->object;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<Placed> found = TaggedInWorldOrder(tag);
  std::sort(found.begin(), found.end(), Placed::Before);
  std::vector<GameObject*> out;
  out.reserve(found.size());
  for (const Placed& p : found) out.push_back(p.object);
  return out;
}

}  // namespace engine

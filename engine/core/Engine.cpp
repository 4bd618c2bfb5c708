#include "engine/core/Engine.hpp"

#include <algorithm>

#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/net/Http.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"

namespace engine {
namespace {
Engine* current = nullptr;
}

Engine::Engine()
    : scenes_(std::make_unique<SceneManager>(*this)),
      scheduler_(std::make_unique<Scheduler>(*this)),
      types_(std::make_unique<TypeRegistry>()),
      resources_(std::make_unique<Resources>(*this)),
      http_(std::make_unique<Http>()),
      previous_(current) {
  current = this;
}

Engine::~Engine() {
  Quit();
  // Tear the world down while the services it may call still exist.
  for (Scene* s : scenes_->loadedScenes())
    for (GameObject* r : s->GetRootGameObjects()) Destroy(r);
  for (GameObject* r : scenes_->persistent().GetRootGameObjects()) Destroy(r);
  FlushDestroyed();
  scenes_.reset();
  scheduler_.reset();
  http_.reset();  // after the routines that may still cancel their requests
  if (current == this) current = previous_;
}

Engine& Engine::Current() { return *current; }
bool Engine::HasCurrent() { return current != nullptr; }

void Engine::Guard(const GameObject* where, const char* what, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error((where ? where->name() : std::string("engine")) + ": " + what + ": " + e.what());
  } catch (...) {
    Log::Error((where ? where->name() : std::string("engine")) + ": " + what + ": unknown error");
  }
}

void Engine::Tick(float dt) {
  struct InTick {
    bool& flag;
    explicit InTick(bool& f) : flag(f) { flag = true; }
    ~InTick() { flag = false; }
  } inTick(inTick_);
  if (dt < 0.0f) dt = 0.0f;
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  time_.realtimeSinceStartup = realtime_ ? realtime_() : time_.unscaledTime;
  ++time_.frameCount;

  auto pollers = preFramePollers_;  // a poller may add or remove pollers
  for (auto& [id, poll] : pollers) Guard(nullptr, "pre-frame poller", poll);
  RunFixedSteps(time_.deltaTime);
  RunStarts();
  RunUpdates();
  scheduler_->RunDelayedCalls();
  scheduler_->RunRoutines();
  scenes_->Process();
  RunLateUpdates();
  http_->Poll();
  FlushDestroyed();
}

namespace {
void CollectComponents(GameObject& go, std::vector<ObjectId>& out) {
  for (std::size_t i = 0; i < go.componentCount(); ++i) out.push_back(go.GetComponentAt(i)->id());
  for (std::size_t i = 0; i < go.childCount(); ++i) CollectComponents(*go.GetChild(i), out);
}
}  // namespace

void Engine::Quit() {
  if (quit_) return;
  quit_ = true;
  std::vector<ObjectId> all;
  for (GameObject* root : AllRoots()) CollectComponents(*root, all);
  for (ObjectId id : all) {
    // A quit hook may destroy others: skip what died meanwhile.
    auto* c = static_cast<Component*>(Object::Resolve(id));
    if (c && c->awoken_) Guard(&c->gameObject(), "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
  }
}

int Engine::AddPreFramePoller(std::function<void()> poll) {
  preFramePollers_.emplace_back(nextPollerId_, std::move(poll));
  return nextPollerId_++;
}

void Engine::RemovePreFramePoller(int id) {
  std::erase_if(preFramePollers_, [id](const auto& p) { return p.first == id; });
}

void Engine::RunFixedSteps(float dt) {
  fixedAccumulator_ += dt;
  const float step = time_.fixedDeltaTime > 0.0f ? time_.fixedDeltaTime : 0.02f;
  int guard = 0;
  while (fixedAccumulator_ + 1e-9 >= step && guard++ < 8) {  // a long frame catches up a bounded amount
    fixedAccumulator_ -= step;
    time_.inFixedStep = true;
    std::size_t n = updateList_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = updateList_[i];
      if (c->started_ && c->IsAlive() && c->isActiveAndEnabled())
        Guard(&c->gameObject(), "FixedUpdate", [c] { c->FixedUpdate(); });
    }
    time_.inFixedStep = false;
  }
  if (guard > 8) fixedAccumulator_ = 0.0;
}

void Engine::RunStarts() {
  std::vector<Component*> pending;
  pending.swap(pendingStart_);
  for (Component* c : pending) {
    c->queuedStart_ = false;
    if (!c->IsAlive() || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when enabled
    c->started_ = true;
    Guard(&c->gameObject(), "Start", [c] { c->Start(); });
  }
}

void Engine::RunUpdates() {
  // Removal happens only at the destruction flush and additions append: index up to the
  // frame's count, so what is made this frame is not updated before its start.
  std::size_t n = updateList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (c->started_ && c->IsAlive() && c->isActiveAndEnabled()) Guard(&c->gameObject(), "Update", [c] { c->Update(); });
  }
}

void Engine::RunLateUpdates() {
  std::size_t n = updateList_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (c->started_ && c->IsAlive() && c->isActiveAndEnabled())
      Guard(&c->gameObject(), "LateUpdate", [c] { c->LateUpdate(); });
  }
}

namespace {
void MarkTree(GameObject& go, void (*mark)(Object&)) {
  mark(go);
  for (std::size_t i = 0; i < go.componentCount(); ++i) mark(*go.GetComponentAt(i));
  for (std::size_t i = 0; i < go.childCount(); ++i) MarkTree(*go.GetChild(i), mark);
}
void DestroyCallbacks(GameObject& go) {
  for (std::size_t i = 0; i < go.childCount(); ++i) DestroyCallbacks(*go.GetChild(i));
  for (std::size_t i = 0; i < go.componentCount(); ++i) Lifecycle::Destroy(*go.GetComponentAt(i));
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
    parent->children_.push_back(std::move(go));
    raw->RefreshActiveInHierarchy(parent->activeInHierarchy_);
    return raw;
  }
  return CreateObjectIn(scenes_->EnsureActiveScene(), std::move(name));
}

GameObject* Engine::CreateObjectIn(Scene& scene, std::string name) {
  std::unique_ptr<GameObject> go(new GameObject(*this, std::move(name)));
  GameObject* raw = go.get();
  raw->scene_ = &scene;
  scene.roots_.push_back(std::move(go));
  return raw;
}

void Engine::Destroy(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  MarkTree(*object, [](Object& o) { o.MarkDestroying(); });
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
    scenes_->ReleaseUnloaded();
    return;
  }
  // Callbacks first (they may destroy more), then the lists, then the memory.
  std::vector<ObjectId> doomed;
  while (!destroyQueue_.empty()) {
    std::vector<Object*> batch;
    batch.swap(destroyQueue_);
    for (Object* o : batch) {
      doomed.push_back(o->id());
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyCallbacks(*go);
      else if (auto* c = dynamic_cast<Component*>(o)) Lifecycle::Destroy(*c);
    }
  }
  std::erase_if(updateList_, [](Component* c) { return !c->IsAlive(); });
  std::erase_if(pendingStart_, [](Component* c) { return !c->IsAlive(); });
  scheduler_->DropDead();
  for (ObjectId id : doomed) {
    Object* o = Object::ResolveAny(id);
    if (!o) continue;  // went with an ancestor
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
      std::erase_if(list, [go](const std::unique_ptr<GameObject>& p) { return p.get() == go; });
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      auto& list = c->owner_->components_;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
  }
  scenes_->ReleaseUnloaded();
}

void Engine::DestroyImmediate(GameObject* object) {
  Destroy(object);
  // Inside a frame the update and routine passes are walking their lists: wait for the flush.
  if (!inTick_ && !scheduler_->stepping()) FlushDestroyed();
}

std::vector<GameObject*> Engine::AllRoots() const {
  std::vector<GameObject*> out;
  for (Scene* s : scenes_->loadedScenes())
    for (GameObject* r : s->GetRootGameObjects()) out.push_back(r);
  for (GameObject* r : scenes_->persistent().GetRootGameObjects()) out.push_back(r);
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
void CollectTag(GameObject& go, std::string_view tag, std::vector<GameObject*>& out) {
  if (!go.activeInHierarchy()) return;
  if (go.tag() == tag) out.push_back(&go);
  for (std::size_t i = 0; i < go.childCount(); ++i)
    if (GameObject* c = go.GetChild(i); c->IsAlive()) CollectTag(*c, tag, out);
}
}  // namespace

GameObject* Engine::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string path(nameOrPath);
    if (!path.empty() && path[0] == '/') path.erase(0, 1);
    for (Scene* s : scenes_->loadedScenes())
      if (GameObject* g = s->Find(path); g && g->activeInHierarchy()) return g;
    GameObject* g = scenes_->persistent().Find(path);
    return g && g->activeInHierarchy() ? g : nullptr;
  }
  for (GameObject* r : AllRoots())
    if (GameObject* f = FindActive(*r, nameOrPath)) return f;
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* r : AllRoots()) CollectTag(*r, tag, out);
  return out;
}

}  // namespace engine

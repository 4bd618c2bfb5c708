/*
 * Turns scene JSON into live object trees and runs the queue of background loads and unloads. A
 * load reads and checks the document, adds a scene to the engine's list, builds the tree unwoken,
 * places it, runs the built handlers, lets a single load drop the other scenes, and only then
 * wakes the objects. A failure before waking leaves the previously loaded scenes in place.
 * Background operations go through the same steps, spread over calls to Process, and report errors
 * in the operation instead of throwing. Inspect shares the tree builder but bypasses the scene
 * list and the waking.
 */
#include "engine/scene/SceneManager.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/ContentJson.hpp"

namespace engine {

namespace {

// Applies the flag to the object and all its descendants. Build uses it to clear awakeDeferred_ on
// a whole tree at once, undoing what BuildObject set on each object.
void SetDeferred(GameObject& go, bool deferred, void (*set)(GameObject&, bool)) {
  set(go, deferred);
  for (std::size_t i = 0; i < go.childCount(); ++i) SetDeferred(*go.GetChild(i), deferred, set);
}

}  // namespace

SceneManager& Engine::scenes() {
  if (auto* s = FindSystem<SceneManager>()) return *s;
  throw std::logic_error("this engine has no scene manager");
}

SceneManager::SceneManager(Engine& engine) : engine_(engine), list_(engine.sceneList()), contentRoot_(ContentDir().string()) {}

SceneManager::~SceneManager() = default;

// A name with '/' or ".." in it is reported as missing, so names refer to files directly in the
// scenes folder.
bool SceneManager::Exists(const std::string& name) const {
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return false;
  return std::filesystem::is_regular_file(contentRoot_ + "/scenes/" + name + ".json");
}

// The document is shared because a background load keeps it in its Pending entry from the frame
// that reads it until the frame that builds it.
std::shared_ptr<nlohmann::json> SceneManager::ReadScene(const std::string& name) const {
  std::string file = "scenes/" + name + ".json";
  if (!Exists(name)) throw ContentError(file + ": no such scene");
  std::ifstream in(contentRoot_ + "/" + file);
  auto doc = std::make_shared<nlohmann::json>(ParseContent(in, file));
  if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array())
    throw ContentError(file + ": expected an object with an \"objects\" array");
  // Any other top-level key fails the load, so a misspelt key is reported rather than ignored.
  for (auto it = doc->begin(); it != doc->end(); ++it)
    if (it.key() != "objects") throw ContentError(file + ": unknown key '" + it.key() + "'");
  return doc;
}

Scene& SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto doc = ReadScene(name);
  return Instantiate(name, *doc, mode);
}

// The scene enters the list before its tree exists, so each failure on the way has to take it out
// again.
Scene& SceneManager::Instantiate(const std::string& name, const nlohmann::json& document, LoadSceneMode mode) {
  Scene& scene = list_.Add(name);
  // A single load replaces the world only once the new tree is known to be good (built, checked
  // and its navmesh made), and its objects wake with their own scene active (what they make in
  // Awake lands there).
  auto beforeWake = [&] {
    if (mode != LoadSceneMode::Single) return;
    // The new scene is already in the list at this point and has to be passed over.
    for (Scene* s : list_.loadedScenes())
      if (s != &scene) list_.Unload(*s);
    list_.SetActiveScene(scene);
  };
  try {
    auto built = [&] {
      // The loop runs over a copy, so a handler may add or remove handlers while it runs.
      auto handlers = builtHandlers_;
      for (auto& [id, h] : handlers) {
        try {
          h(scene);
        } catch (const ContentError&) {
          throw;  // the scene cannot work: its load fails
        } catch (const std::exception& e) {
          Engine::LogFailure(nullptr, "sceneBuilt", e.what());
        } catch (...) {
          Engine::LogFailure(nullptr, "sceneBuilt", "unknown error");
        }
      }
    };
    // Build calls the last argument first: the built handlers run while the old scenes still
    // stand, and beforeWake unloads those only after the handlers have passed.
    Build(document["objects"], "scenes/" + name + ".json", scene, nullptr, beforeWake, built);
  } catch (...) {
    list_.RemoveLast(scene);
    throw;
  }
  // An additive load leaves the active scene alone unless there is none or it is no longer loaded.
  // A single load already made its scene active before waking and sets it again here.
  if (mode == LoadSceneMode::Single || !list_.activeScene() || !list_.activeScene()->isLoaded()) list_.SetActiveScene(scene);
  auto handlers = loadedHandlers_;
  for (auto& [id, h] : handlers) Engine::Guard(nullptr, "sceneLoaded", [&] { h(scene, mode); });
  return scene;
}

void SceneManager::Inspect(const std::string& name, const std::function<void(Scene&)>& look) {
  auto doc = ReadScene(name);
  // Never in the scene list: not loaded, not active, found by no lookup.
  Scene scene(name);
  // ctx points at this vector while BuildTree fills it, so both must live through the loop below.
  std::vector<GameObject*> roots;
  LoadContext ctx("scenes/" + name + ".json", &roots);
  for (auto& root : BuildTree((*doc)["objects"], scene, ctx, roots)) {
    // The scene is never activated, so the active-in-hierarchy state is worked out here for `look`
    // to read. The objects keep awakeDeferred_ set.
    root->RefreshActiveInHierarchy(true);
    scene.roots_.push_back(std::move(root));
  }
  look(scene);
}

namespace {

// The fallback covers only an absent key; a key that is present, even with null, goes to the
// codec.
glm::vec3 ReadVec3(const nlohmann::json& obj, const char* key, glm::vec3 fallback, LoadContext& ctx) {
  if (!obj.contains(key)) return fallback;
  glm::vec3 v;
  FieldCodec<glm::vec3>::Read(obj[key], v, ctx);
  return v;
}

}  // namespace

std::vector<std::unique_ptr<GameObject>> SceneManager::BuildTree(const nlohmann::json& objects, Scene& scene,
                                                                  LoadContext& ctx, std::vector<GameObject*>& roots) {
  std::vector<std::unique_ptr<GameObject>> built;  // owned here until the whole tree is good
  // A template is one object, a scene an array of them; neither is copied (a copy recurses).
  const std::size_t count = objects.is_array() ? objects.size() : 1;
  for (std::size_t i = 0; i < count; ++i) {
    ctx.where = "objects[" + std::to_string(i) + "]";
    BuildObject(engine_, objects.is_array() ? objects[i] : objects, scene, nullptr, ctx, &built);
    // Only parentless objects are appended to `built`, so its last element is the root just made,
    // however many children it has. The vector is the one ctx points at.
    roots.push_back(built.back().get());
  }
  // Deferred work waits until all objects of the tree exist, so a reference may point to an object
  // that comes later in the file. The checks follow, on the resolved tree.
  ctx.RunDeferred();
  ctx.RunChecks();
  return built;
}

std::vector<GameObject*> SceneManager::Build(const nlohmann::json& objects, const std::string& file, Scene& scene,
                                             GameObject* parent, const std::function<void()>& beforeWake,
                                             const std::function<void()>& beforeActivate) {
  std::vector<GameObject*> roots;
  LoadContext ctx(file, &roots);
  std::vector<std::unique_ptr<GameObject>> built = BuildTree(objects, scene, ctx, roots);

  // Ownership moves to the parent's children or to the scene's roots; `roots` keeps plain pointers
  // for the caller.
  auto& into = parent ? parent->children_ : scene.roots_;
  // Marks where the new tree starts, so a failure removes only that. With two children already
  // under the parent, `before` is 2 and the erase starts at index 2.
  const std::size_t before = into.size();
  for (auto& root : built) {
    GameObject* raw = root.get();
    raw->parent_ = parent;
    raw->scene_ = parent ? parent->scene_ : &scene;
    into.push_back(std::move(root));
    SetDeferred(*raw, false, [](GameObject& g, bool d) { g.awakeDeferred_ = d; });
    // Under an inactive parent the new tree counts as inactive too, whatever its own flags say.
    raw->RefreshActiveInHierarchy(parent ? parent->activeInHierarchy() : true);
  }
  if (beforeActivate) {
    try {
      beforeActivate();
    } catch (...) {
      // Nothing of the tree has woken: it goes as if it had never been built.
      into.erase(into.begin() + static_cast<std::ptrdiff_t>(before), into.end());
      throw;
    }
  }
  if (beforeWake) beforeWake();
  // A parent that is itself still deferred has not been released to wake, so a tree built under it
  // is not activated here.
  if (!parent || !parent->awakeDeferred_)
    for (GameObject* r : roots) Lifecycle::ActivateTree(*r);
  return roots;
}

// Builds one object and then its children, depth first. The returned pointer does not own the
// object: its parent does, or `rootsOut` for a root.
GameObject* SceneManager::BuildObject(Engine& engine, const nlohmann::json& j, Scene& scene, GameObject* parent, LoadContext& ctx,
                        std::vector<std::unique_ptr<GameObject>>* rootsOut) {
  if (!j.is_object()) ctx.Fail("expected an object");
  // Trees built in code or by tests have not passed the parser's bound.
  if (ctx.depth >= kMaxObjectDepth) ctx.Fail("objects nested deeper than " + std::to_string(kMaxObjectDepth));
  static const char* known[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) == std::end(known))
      ctx.Fail("unknown key '" + it.key() + "'");

  std::string name = j.value("name", std::string("GameObject"));
  std::unique_ptr<GameObject> owned(new GameObject(engine, name));
  GameObject* go = owned.get();
  // Set before any component is added, and kept until Build clears it on the placed tree.
  go->awakeDeferred_ = true;
  go->scene_ = &scene;
  go->parent_ = parent;
  // The object is handed to its owner before its fields are read, so an error further down frees
  // it with the rest of the tree. `go` stays valid because only the ownership moves.
  if (parent) parent->children_.push_back(std::move(owned));
  else rootsOut->push_back(std::move(owned));

  // ctx.where is overwritten below for error messages and built up from this prefix, for instance
  // "objects[0]/Door.components[1].speed". It is put back before returning.
  std::string base = ctx.where;
  if (j.contains("tag")) FieldCodec<std::string>::Read(j["tag"], go->tag_, ctx);
  if (j.contains("layer")) {
    // A layer by name (content/layers.json) or by number.
    if (j["layer"].is_string()) {
      // The names must be loaded before the lookup, which gives a negative number for an unknown
      // one.
      LayerMask::EnsureLoaded(engine.scenes().contentRoot());
      const std::string layerName = j["layer"].get<std::string>();
      go->layer_ = LayerMask::NameToLayer(layerName);
      if (go->layer_ < 0) ctx.Fail("unknown layer '" + layerName + "'");
    } else {
      FieldCodec<int>::Read(j["layer"], go->layer_, ctx);
      if (go->layer_ < 0 || go->layer_ > 31) ctx.Fail("layer " + std::to_string(go->layer_) + " is not 0 to 31");
    }
  }
  if (j.contains("active")) FieldCodec<bool>::Read(j["active"], go->activeSelf_, ctx);
  go->transform().SetLocalPosition(ReadVec3(j, "position", glm::vec3(0.0f), ctx));
  go->transform().SetLocalEulerAngles(ReadVec3(j, "rotation", glm::vec3(0.0f), ctx));
  go->transform().SetLocalScale(ReadVec3(j, "scale", glm::vec3(1.0f), ctx));

  if (j.contains("components")) {
    const auto& comps = j["components"];
    if (!comps.is_array()) ctx.Fail("\"components\" must be an array");
    for (std::size_t i = 0; i < comps.size(); ++i) {
      ctx.where = base + "/" + name + ".components[" + std::to_string(i) + "]";
      const auto& cj = comps[i];
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) ctx.Fail("a component needs a \"type\"");
      std::string type = cj["type"].get<std::string>();
      const TypeInfo* info = engine.types().Find(type);
      if (!info || !info->add) ctx.Fail("unknown component type '" + type + "'");
      Component* c = info->add(*go);
      ctx.Added(*c, *info);
      // nlohmann::json keeps object keys sorted, so fields are set in alphabetical order and not
      // in the order of the file.
      for (auto it = cj.begin(); it != cj.end(); ++it) {
        if (it.key() == "type") continue;
        ctx.where = base + "/" + name + ".components[" + std::to_string(i) + "]." + it.key();
        // Handled here for all component types, so a registered field of that name would never be
        // reached.
        if (it.key() == "enabled") {
          bool en = true;
          FieldCodec<bool>::Read(it.value(), en, ctx);
          c->SetEnabled(en);
          continue;
        }
        auto f = info->fields.find(it.key());
        if (f == info->fields.end()) ctx.Fail("unknown field '" + it.key() + "' of '" + type + "'");
        f->second(*c, it.value(), ctx);
      }
    }
  }
  if (j.contains("children")) {
    const auto& kids = j["children"];
    if (!kids.is_array()) ctx.Fail("\"children\" must be an array");
    for (std::size_t i = 0; i < kids.size(); ++i) {
      ctx.where = base + "/" + name + ".children[" + std::to_string(i) + "]";
      ++ctx.depth;
      BuildObject(engine, kids[i], scene, go, ctx, rootsOut);
      --ctx.depth;
    }
  }
  ctx.where = base;
  return go;
}

// Nothing is read yet: even a missing scene shows up only later, as the operation's error.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  Pending p{op, name, mode, nullptr, 0, false};
  pending_.push_back(std::move(p));
  return op;
}

// The unload itself happens at once. The queued entry only delays the completion until Process
// next runs.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene = Handle<Scene>(&scene);
  list_.Unload(scene);
  pending_.push_back(Pending{op, scene.name(), LoadSceneMode::Additive, nullptr, 0, true});
  return op;
}

// isDone is set first, so the callback sees a finished operation, failed loads included. The
// callback is copied so that it may replace `completed` while running.
void SceneManager::Complete(Pending& p) {
  p.op->isDone = true;
  if (p.op->completed) {
    auto cb = p.op->completed;
    Engine::Guard(nullptr, "scene operation completed", [&] { cb(*p.op); });
  }
}

// A load queued before one call is read in it, reaches 0.9 in the second and is built in the third
// at the earliest. While activation is refused the entry simply stays queued.
void SceneManager::Process() {
  // One stage per frame: read, reach 0.9, then build when activation is allowed.
  std::size_t n = pending_.size();
  std::vector<std::size_t> done;
  // `n` was taken beforehand, so operations queued by callbacks during this loop wait for the next
  // call.
  for (std::size_t i = 0; i < n; ++i) {
    if (pending_[i].unload) {
      pending_[i].op->progress = 1.0f;
      Pending p = pending_[i];
      done.push_back(i);
      Complete(p);
      continue;
    }
    Pending& p = pending_[i];
    if (p.stage == 0) {
      try {
        p.document = ReadScene(p.name);
        p.op->progress = 0.5f;
        p.stage = 1;
      } catch (const std::exception& e) {
        p.op->error = e.what();
        Log::Error(e.what());
        Pending copy = p;
        done.push_back(i);
        Complete(copy);
      }
      continue;
    }
    if (p.stage == 1) {
      p.op->progress = 0.9f;
      p.stage = 2;
      continue;
    }
    if (!p.op->allowSceneActivation) continue;
    // Building and completing run outside code that may queue more operations and make pending_
    // reallocate, which would leave `p` dangling. From here on only the copy is used.
    Pending copy = p;
    done.push_back(i);
    try {
      Scene& s = Instantiate(copy.name, *copy.document, copy.mode);
      copy.op->scene = Handle<Scene>(&s);
      copy.op->progress = 1.0f;
    } catch (const std::exception& e) {
      copy.op->error = e.what();
      Log::Error(e.what());
    }
    Complete(copy);
  }
  // Erasing from the back keeps the remaining smaller indices correct.
  for (auto it = done.rbegin(); it != done.rend(); ++it) pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(*it));
}

// Loaded and built handlers draw their ids from one counter, so an id belongs to just one of the
// two lists. Removing an unknown id does nothing.
int SceneManager::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> handler) {
  loadedHandlers_.push_back({nextHandler_, std::move(handler)});
  return nextHandler_++;
}

void SceneManager::RemoveSceneLoaded(int id) {
  std::erase_if(loadedHandlers_, [id](const auto& h) { return h.first == id; });
}

int SceneManager::AddSceneBuilt(std::function<void(Scene&)> handler) {
  builtHandlers_.push_back({nextHandler_, std::move(handler)});
  return nextHandler_++;
}

void SceneManager::RemoveSceneBuilt(int id) {
  std::erase_if(builtHandlers_, [id](const auto& h) { return h.first == id; });
}

}  // namespace engine

/*
 * Owns the engine's scenes and tracks which one is active. Unloading has two stages: Unload clears
 * the loaded flag and asks the engine to destroy the live roots, and ReleaseUnloaded frees the
 * scene once its root list is empty. The persistent scene is held outside the list, so walks over
 * the list do not meet it.
 */
#include "engine/core/SceneList.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

SceneList::SceneList(Engine& engine) : engine_(engine), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneList::~SceneList() = default;

Scene& SceneList::Add(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name)));
  return *scenes_.back();
}

void SceneList::RemoveLast(Scene& scene) {
  if (scenes_.empty() || scenes_.back().get() != &scene) return;
  // Cleared before pop_back frees the scene, or active_ would dangle.
  if (active_ == &scene) active_ = nullptr;
  scenes_.pop_back();
}

bool SceneList::SetActiveScene(Scene& scene) {
  if (!scene.loaded_ || &scene == persistent_.get()) return false;
  active_ = &scene;
  return true;
}

Scene* SceneList::GetSceneByName(const std::string& name) const {
  for (const auto& s : scenes_)
    if (s->loaded_ && s->name() == name) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneList::loadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_)
    if (s->loaded_) out.push_back(s.get());
  return out;
}

Scene& SceneList::EnsureActiveScene() {
  if (!active_) active_ = &Add("Untitled");
  return *active_;
}

void SceneList::MoveToPersistent(GameObject& root) {
  if (root.parent_ || root.scene_ == persistent_.get()) return;
  auto& from = root.scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &root; });
  if (it == from.end()) return;
  // Ownership leaves the slot first; erasing a slot that still held the object would destroy it.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  persistent_->roots_.push_back(std::move(self));
  // Children stay owned by their parents, so below the root just the scene_ pointers change.
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->scene_ = persistent_.get();
    for (auto& c : g->children_) stack.push_back(c.get());
  }
}

void SceneList::Unload(Scene& scene) {
  if (!scene.loaded_ || &scene == persistent_.get()) return;
  scene.loaded_ = false;
  // The returned list is a copy, so roots_ may change while Destroy runs.
  for (GameObject* r : scene.GetRootGameObjects()) engine_.Destroy(r);
  if (active_ == &scene) {
    active_ = nullptr;
    for (const auto& s : scenes_)
      if (s->loaded_) {
        active_ = s.get();
        break;
      }
  }
}

void SceneList::ReleaseUnloaded() {
  std::erase_if(scenes_, [](const std::unique_ptr<Scene>& s) { return !s->loaded_ && s->roots_.empty(); });
}

}  // namespace engine

/*
 * Finds descendants by name in two ways and runs delayed calls. The map behind children() is
 * filled by one walk on first use and then only read, while the static GetChild searches the live
 * tree each time. GetMegaChild builds on both and adds a MegaObject to a found object that lacks
 * one.
 */
#include "foundation/base/MegaBehavior.hpp"

#include "engine/canvas/RectTransform.hpp"
#include "foundation/base/MegaObject.hpp"

void MegaBehavior::Children::ExtractChildren(engine::GameObject& root) {
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    engine::GameObject* child = root.GetChild(i);
    if (!child->IsAlive()) continue;
    // Assignment replaces an earlier entry. If the root holds A, with a child X, and then its own
    // X, the map keeps the root's X; the static GetChild returns the one under A.
    map_[child->name()] = engine::Handle<engine::GameObject>(child);
    if (child->childCount() > 0) ExtractChildren(*child);
  }
}

engine::GameObject* MegaBehavior::Children::At(const std::string& name) const {
  auto it = map_.find(name);
  if (it == map_.end()) throw std::out_of_range("The given key '" + name + "' was not present in the children");
  // A mapped name whose object has since been destroyed gives null, not the exception.
  return it->second.Get();
}

MegaObject* MegaBehavior::megaObject() {
  if (MegaObject* m = megaObject_.Get()) return m;
  MegaObject* found = gameObject().GetComponent<MegaObject>();
  // A failed lookup is not final: the handle stays empty, so the next call searches again.
  megaObject_ = engine::Handle<MegaObject>(found);
  return found;
}

// Objects added or renamed after the first call are not found under their new names until Rewalk
// is called on the map.
MegaBehavior::Children& MegaBehavior::children() {
  if (!children_) {
    children_ = std::make_unique<Children>();
    children_->transform = engine::Handle<engine::GameObject>(&gameObject());
    children_->ExtractChildren(gameObject());
  }
  return *children_;
}

engine::GameObject* MegaBehavior::GetChild(const std::string& childName, engine::GameObject* parent) {
  if (!parent) return nullptr;
  for (std::size_t i = 0; i < parent->childCount(); ++i) {
    engine::GameObject* child = parent->GetChild(i);
    if (!child->IsAlive()) continue;
    if (child->name() == childName) return child;
    if (engine::GameObject* found = GetChild(childName, child)) return found;
  }
  return nullptr;
}

namespace {
MegaObject* MegaOf(engine::GameObject* go) {
  if (!go) return nullptr;
  if (auto* m = go->GetComponent<MegaObject>()) return m;
  return go->AddComponent<MegaObject>();
}
}  // namespace

MegaObject* MegaBehavior::GetMegaChild(const std::string& childName) {
  // Turns an unknown name into null, where At would throw.
  if (!children().Contains(childName)) return nullptr;
  return MegaOf(children().At(childName));
}

MegaObject* MegaBehavior::GetMegaChild(const std::string& childName, engine::GameObject* parent) {
  return MegaOf(GetChild(childName, parent));
}

glm::vec3 MegaBehavior::GetSize(const engine::GameObject* obj) {
  if (!obj) return glm::vec3(0.0f);
  if (auto* rt = obj->GetComponent<engine::RectTransform>()) {
    engine::Rect r = rt->rect();
    return {r.width, r.height, 0.0f};
  }
  return glm::vec3(0.0f);  // no mesh renderers in this engine
}

void MegaBehavior::PerformWithDelay(float delay, std::function<void()> func) {
  StartRoutine(Perform(delay, std::move(func)));
}

// func is taken by value so that the coroutine keeps it through the wait, when the caller's own
// may be gone.
engine::Routine MegaBehavior::Perform(float seconds, std::function<void()> func) {
  co_await engine::WaitForSeconds{seconds};
  if (func) func();
}

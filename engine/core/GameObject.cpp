/*
 * Owns the object tree: each parent holds its children by unique_ptr, a scene holds its roots the
 * same way, and the raw parent and scene pointers must be kept in step with whichever list owns
 * the object. Changes to the active state or the parent first update the flags of the whole
 * subtree, and Lifecycle is called afterwards, when the effective state really flipped, the object
 * is alive and its awake is not deferred. The tag index is told of creation, retagging and
 * destruction. Sibling positions are cached as hints that are verified on use.
 */
#include "engine/core/GameObject.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Lifecycle.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneList.hpp"

namespace engine {

void DecomposeInto(Transform& t, const glm::mat4& local);

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {
  engine_.tags_.Add(*this);
}

// The tag entry goes last, so the object is still registered while its components and children are
// torn down.
GameObject::~GameObject() {
  // Components first, then children, as their owners expect.
  components_.clear();
  children_.clear();
  engine_.tags_.Remove(*this);
}

void GameObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  // Retag receives just the object, so the new tag has to be stored before the call.
  tag_ = std::move(tag);
  engine_.tags_.Retag(*this);
}

std::size_t GameObject::PlaceAmongSiblings() const {
  if (!parent_ && !scene_) return kNotPlaced;
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  // A hint counts only if that slot really holds this object, so code that reorders a list may
  // leave hints stale. Renumbering also repairs the siblings, which makes asking each of them in
  // turn linear overall.
  if (siblingHint_ < list.size() && list[siblingHint_].get() == this) return siblingHint_;
  // The list changed since the hint was taken: one pass renumbers every sibling.
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->siblingHint_ = i;
  return siblingHint_ < list.size() && list[siblingHint_].get() == this ? siblingHint_ : kNotPlaced;
}

Engine& GameObject::engine() const { return engine_; }

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  // By now the component has its owner and is in the list, so code run by its activation can reach
  // both. On an inactive or deferred object it is just stored.
  if (IsAlive() && activeInHierarchy_ && !awakeDeferred_) Lifecycle::Activate(ref);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  // An object is active only if it and every ancestor are: a child with activeSelf_ true under an
  // inactive parent gets false here.
  activeInHierarchy_ = activeSelf_ && parentActive;
  for (auto& child : children_) child->RefreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  bool was = activeInHierarchy_;
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
  // Under an inactive parent the effective state stays false whatever activeSelf_ becomes, so
  // nothing is activated or deactivated.
  if (was == activeInHierarchy_ || awakeDeferred_ || !IsAlive()) return;
  if (activeInHierarchy_) Lifecycle::ActivateTree(*this);
  else Lifecycle::DeactivateTree(*this);
}

std::size_t GameObject::GetSiblingIndex() const {
  const std::size_t at = PlaceAmongSiblings();
  return at == kNotPlaced ? 0 : at;
}

void GameObject::SetSiblingIndex(std::size_t index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  std::size_t from = GetSiblingIndex();
  // The index is the final position, counted after removal: in [A, B, C, D], moving A to 2 gives
  // [B, C, A, D]. Anything past the end means last.
  index = std::min(index, list.size() - 1);
  auto self = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

namespace {
// The setter is passed in because scene_ is private: the lambda written inside a member function
// may assign it, this free function may not.
void SetSceneTree(GameObject& go, Scene* scene, void (*set)(GameObject&, Scene*)) {
  set(go, scene);
  for (std::size_t i = 0; i < go.childCount(); ++i) SetSceneTree(*go.GetChild(i), scene, set);
}
}  // namespace

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A dying parent takes no children; a dying object may move, but then its destruction must
  // still find it, wherever it goes.
  if (parent && !parent->IsAlive()) return;
  if (!IsAlive()) engine_.destroyQueue_.push_back(this);
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // never under its own descendant
  // Taken before relinking, since afterwards the matrix would be computed through the new parent.
  glm::mat4 world = transform_.WorldMatrix();

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);

  // A null parent keeps the current scene and makes the object one of its roots.
  Scene* target = parent ? parent->scene_ : scene_;
  parent_ = parent;
  auto& to = parent ? parent->children_ : target->roots_;
  siblingHint_ = to.size();
  to.push_back(std::move(self));
  if (target != scene_)
    SetSceneTree(*this, target, [](GameObject& g, Scene* s) { g.scene_ = s; });

  if (worldPositionStays) {
    // Solves parentWorld * local = world. With an unrotated, unscaled parent at x = 10 and the
    // object at x = 12, the local x becomes 2. Without worldPositionStays the local values are
    // kept and the object moves in the world.
    glm::mat4 local = parent ? glm::inverse(parent->transform_.WorldMatrix()) * world : world;
    DecomposeInto(transform_, local);
  }
  transform_.MarkTeleported();  // the world pose follows the new parent: a jump, not a motion
  if (parent && parent->awakeDeferred_) awakeDeferred_ = true;

  bool was = activeInHierarchy_;
  RefreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
  if (was != activeInHierarchy_ && !awakeDeferred_ && IsAlive()) {
    if (activeInHierarchy_) Lifecycle::ActivateTree(*this);
    else Lifecycle::DeactivateTree(*this);
  }
}

// Each step takes the first living child of that name and does not backtrack if the rest of the
// path fails below it. An empty path gives null rather than this object, and a trailing slash is
// ignored: "A/" finds A.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : at->children_)
      if (child->IsAlive() && child->name_ == part) { next = child.get(); break; }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

void GameObject::DontDestroyOnLoad() {
  // Climbs to the root because the move works on whole trees, so calling this on a child keeps its
  // ancestors and their other descendants too.
  GameObject* root = this;
  while (root->parent_) root = root->parent_;
  engine_.sceneList().MoveToPersistent(*root);
}

}  // namespace engine

#pragma once
// A named scene object: tag, layer, activation, ordered children and components.
// Every pointer a lookup here returns (parent, child, component) is valid this frame: the
// object may be destroyed at the next flush. Keep a Handle across frames; null means none.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ComponentCast.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Scene;
class Engine;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  Engine& engine() const;

  // Hierarchy. A null parent makes the object a root of its scene.
  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t index) const { return children_.at(index).get(); }
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // First child (direct) with the name, or by a "A/B/C" path below this object.
  GameObject* Find(std::string_view path) const;

  // Components in attachment order.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // First component of type T (subclasses match), skipping components being destroyed.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = detail::ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Pre-order: this object first, then its children depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (child->IsAlive())
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  std::size_t componentCount() const { return components_.size(); }
  Component* GetComponentAt(std::size_t i) const { return components_.at(i).get(); }

  // Kept across scene changes (moved to the persistent scene).
  void DontDestroyOnLoad();

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  friend class SceneList;
  friend class Lifecycle;
  friend class TagIndex;

  GameObject(Engine& engine, std::string name);
  // Where this object stands in its parent's children (or its scene's roots); kNotPlaced when it
  // is not there (still being built). A hint makes it O(1) while the list keeps its order.
  static constexpr std::size_t kNotPlaced = static_cast<std::size_t>(-1);
  std::size_t PlaceAmongSiblings() const;
  void Attach(std::unique_ptr<Component> c);
  void RefreshActiveInHierarchy(bool parentActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || activeInHierarchy_)
      for (const auto& c : components_)
        if (c->IsAlive())
          if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
    for (const auto& child : children_)
      if (child->IsAlive()) child->CollectInChildren<T>(out, includeInactive);
  }

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool awakeDeferred_ = false;  // built while a scene or template was loading
  Transform transform_{*this};
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<GameObject*>* tagBucket_ = nullptr;  // kept by the engine's TagIndex
  std::size_t tagSlot_ = 0;
  mutable std::size_t siblingHint_ = 0;
};

}  // namespace engine

// Engine::Instantiate: copies of live objects.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CopyMap.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Lifecycle.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {
namespace {

// The first component of the live tree whose type cannot be made again, or null.
const Component* Uncopyable(const GameObject& go, const TypeRegistry& types) {
  // Searches depth first and passes over dying components and children, because Copy leaves those
  // out too and they must not block the copy.
  for (std::size_t i = 0; i < go.componentCount(); ++i) {
    const Component* c = go.GetComponentAt(i);
    if (c->IsAlive() && !types.Find(typeid(*c))) return c;
  }
  for (std::size_t i = 0; i < go.childCount(); ++i)
    if (go.GetChild(i)->IsAlive())
      if (const Component* c = Uncopyable(*go.GetChild(i), types)) return c;
  return nullptr;
}

}  // namespace

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
  if (!original.IsAlive()) {
    Log::Error("Instantiate: refused to copy '" + original.name() + "', which is being destroyed");
    return nullptr;
  }
  // Checked before anything is built: a refusal leaves nothing half made, and Copy can use the
  // result of Find without a null test.
  if (const Component* bad = Uncopyable(original, *types_)) {
    Log::Error("Instantiate: refused to copy '" + original.name() + "': its object '" + bad->name() +
               "' holds a component of an unregistered type");
    return nullptr;
  }

  CopyMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  // Builds the tree unattached and asleep; fields are copied once every copy exists.
  struct Builder {
    Engine& engine;
    CopyMap& map;
    std::vector<std::pair<const Component*, Component*>>& pairs;
    std::unique_ptr<GameObject> Copy(const GameObject& from, GameObject* newParent) {
      std::unique_ptr<GameObject> go(new GameObject(engine, from.name()));
      go->awakeDeferred_ = true;
      // Only the upward link is set here. The root enters its parent's children_ after the copiers
      // have run.
      go->parent_ = newParent;
      go->tag_ = from.tag();
      go->layer_ = from.layer();
      go->activeSelf_ = from.activeSelf();
      go->transform().SetLocalPosition(from.transform().localPosition());
      go->transform().SetLocalRotation(from.transform().localRotation());
      go->transform().SetLocalScale(from.transform().localScale());
      map.Add(from.id(), go.get());
      for (std::size_t i = 0; i < from.componentCount(); ++i) {
        const Component* c = from.GetComponentAt(i);
        if (!c->IsAlive()) continue;
        Component* made = engine.types().Find(typeid(*c))->add(*go);
        made->enabled_ = c->enabled();
        // Pairs the original's id with its copy; the copiers receive the finished map along with
        // both components.
        map.Add(c->id(), made);
        pairs.emplace_back(c, made);
      }
      for (std::size_t i = 0; i < from.childCount(); ++i) {
        const GameObject* child = from.GetChild(i);
        if (!child->IsAlive()) continue;
        auto copy = Copy(*child, go.get());
        // The parent copy owns its child copies, so the returned root owns the whole tree.
        go->children_.push_back(std::move(copy));
      }
      return go;
    }
  } builder{*this, map, pairs};
  std::unique_ptr<GameObject> root = builder.Copy(original, parent);

  // Stays valid after `root` is moved into its owner's list, since the move hands over the pointer
  // and not the object.
  GameObject* raw = root.get();
  if (!parent) {
    // Without a parent, local values are world values, so the copy takes the original's world
    // placement. An original at local (1,0,0) under an unrotated, unscaled parent at (10,0,0)
    // gives a root at (11,0,0). With a parent given, the local values set by Copy stand.
    raw->transform().SetLocalPosition(original.transform().position());
    raw->transform().SetLocalRotation(original.transform().rotation());
    raw->transform().SetLocalScale(original.transform().lossyScale());
  }
  // After the placement: a copier may place by its own rule (a UI object by its anchors).
  for (auto& [from, to] : pairs) {
    const TypeInfo* info = types_->Find(typeid(*from));
    for (const auto& [field, copy] : info->copiers) copy(*from, *to, map);
  }
  Scene& scene = parent ? *parent->scene_ : sceneList_.EnsureActiveScene();
  // Walks the whole copy to give each object its scene and to replace the deferral set by Copy
  // with the new parent's own, or with none for a scene root.
  std::vector<GameObject*> stack{raw};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->scene_ = &scene;
    g->awakeDeferred_ = parent ? parent->awakeDeferred_ : false;
    for (auto& child : g->children_) stack.push_back(child.get());
  }
  // Read before the push below, so it equals the index the copy is about to take: with three
  // siblings present it is 3.
  raw->siblingHint_ = parent ? parent->children_.size() : scene.roots_.size();
  if (parent) {
    parent->children_.push_back(std::move(root));
    if (!parent->IsAlive()) {  // goes with its parent at the flush, never wakes
      // Objects and components are marked throughout the subtree, so handles to any of them read
      // as null at once.
      std::vector<GameObject*> dying{raw};
      while (!dying.empty()) {
        GameObject* g = dying.back();
        dying.pop_back();
        g->MarkDestroying();
        for (auto& c : g->components_) c->MarkDestroying();
        for (auto& child : g->children_) dying.push_back(child.get());
      }
    }
  } else {
    scene.roots_.push_back(std::move(root));
  }
  raw->RefreshActiveInHierarchy(parent ? parent->activeInHierarchy() : true);
  // Under a parent whose awakening is still deferred, the copy stays asleep here as well.
  if (raw->IsAlive() && !raw->awakeDeferred_ && raw->activeInHierarchy()) Lifecycle::ActivateTree(*raw);
  return raw;
}

}  // namespace engine

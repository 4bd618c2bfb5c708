/*
 * Moves components through their Awake, OnEnable, OnDisable and OnDestroy callbacks, with flags on
 * the component deciding which calls are still due. Activate leads into Enable, which puts a
 * component that has not started on the engine's pendingStart_ list; Destroy passes through
 * Disable first. The tree calls handle an object's own components before those of its children.
 */
#include "engine/core/Lifecycle.hpp"

#include <unordered_set>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scheduler.hpp"

namespace engine {

void Lifecycle::Activate(Component& c) {
  if (!c.IsAlive()) return;
  GameObject& go = c.gameObject();
  if (!c.awoken_) {
    // Set before the callback, so an Awake that leads back into Activate does not run a second
    // time.
    c.awoken_ = true;
    Engine::Guard(&go, "Awake", [&] { c.Awake(); });
  }
  // Read again after Awake, which may have disabled or destroyed the component or deactivated its
  // object.
  if (c.enabled_ && go.activeInHierarchy() && c.IsAlive()) Enable(c);
}

void Lifecycle::Enable(Component& c) {
  if (c.enableCalled_) return;
  c.enableCalled_ = true;
  Engine::Guard(&c.gameObject(), "OnEnable", [&] { c.OnEnable(); });
  // queuedStart_ keeps a component switched off and on again before its Start from being queued
  // twice.
  if (!c.started_ && !c.queuedStart_ && c.IsAlive()) {
    c.queuedStart_ = true;
    c.gameObject().engine().pendingStart_.push_back(&c);
  }
}

void Lifecycle::Disable(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  Engine::Guard(&c.gameObject(), "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::ActivateTree(GameObject& go) {
  if (!go.activeInHierarchy() || !go.IsAlive()) return;
  // Components added by an Awake run too: index, not iterators.
  for (std::size_t i = 0; i < go.components_.size(); ++i) Activate(*go.components_[i]);
  for (std::size_t i = 0; i < go.children_.size(); ++i) ActivateTree(*go.children_[i]);
}

namespace {
void CollectSlots(GameObject& go, std::unordered_set<std::uint32_t>& slots) {
  for (std::size_t i = 0; i < go.componentCount(); ++i) slots.insert(go.GetComponentAt(i)->id().index);
  for (std::size_t i = 0; i < go.childCount(); ++i) CollectSlots(*go.GetChild(i), slots);
}
void DisableTree(GameObject& go) {
  for (std::size_t i = 0; i < go.componentCount(); ++i) Lifecycle::Disable(*go.GetComponentAt(i));
  for (std::size_t i = 0; i < go.childCount(); ++i) DisableTree(*go.GetChild(i));
}
}  // namespace

void Lifecycle::DeactivateTree(GameObject& go) {
  DisableTree(go);
  // Routines end with their object's activation; delayed calls survive it.
  std::unordered_set<std::uint32_t> slots;
  CollectSlots(go, slots);
  go.engine().scheduler().StopAllOnObjects(slots);
}

void Lifecycle::Destroy(Component& c) {
  if (c.destroyCalled_) return;
  c.destroyCalled_ = true;
  Disable(c);
  // A component that never awoke gets no OnDestroy.
  if (c.awoken_) Engine::Guard(&c.gameObject(), "OnDestroy", [&] { c.OnDestroy(); });
}

}  // namespace engine

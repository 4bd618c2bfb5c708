#pragma once
// The engine's lifecycle calls on components, each run inside the error guard.
namespace engine {

class Component;
class GameObject;

class Lifecycle {
 public:
  // Awake (once), then OnEnable when enabled; queues Start. For an active object.
  static void Activate(Component& c);
  static void Enable(Component& c);
  static void Disable(Component& c);
  // Every component of an object that just became active in the hierarchy, children after.
  static void ActivateTree(GameObject& go);
  // OnDisable for an object that just became inactive, and its routines stopped.
  static void DeactivateTree(GameObject& go);
  static void Destroy(Component& c);  // OnDisable then OnDestroy, as needed
};

}  // namespace engine

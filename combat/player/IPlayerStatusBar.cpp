/*
 * Finds the bars by interface, then cross-casts to Component, which IPlayerStatusBar does not
 * derive from; null stays null.
 */
#include "combat/player/IPlayerStatusBar.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

engine::Component* FindPlayerStatusBar(engine::Engine& engine) {
  engine::GameObject* profile = engine.Find("GUI Layer/Profile");
  if (!profile) return nullptr;
  return dynamic_cast<engine::Component*>(profile->GetComponent<IPlayerStatusBar>());
}

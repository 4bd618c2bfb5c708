/*
 * Finds the pin scan on the active scene's "GUI Layer" and runs it at once, or reports that it
 * could not. The only state is the id of the last scene logged.
 */
#include "combat/characters/PinnedObjectsScan.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "level/manager/IPinnedObjects.hpp"

namespace {
// The scene whose missing HUD scan was logged last: one line per scene, not per death.
engine::ObjectId loggedScene;
}  // namespace

bool RescanPinnedObjects(engine::Engine& engine) {
  engine::GameObject* gui = engine.Find("GUI Layer");
  IPinnedObjects* scan = gui ? gui->GetComponent<IPinnedObjects>() : nullptr;
  if (scan) {
    scan->UpdatePinnedObjects();
    return true;
  }
  engine::Scene* scene = engine.sceneList().activeScene();
  engine::ObjectId id = scene ? scene->id() : engine::ObjectId{};
  // Only the latest scene is remembered, so going back to an earlier one logs again.
  if (!(id == loggedScene)) {
    loggedScene = id;
    engine::Log::Info(gui ? "PINS: \"GUI Layer\" has no pin scan, pins are not rescanned"
                          : "PINS: no \"GUI Layer\" in the scene, pins are not rescanned");
  }
  return false;
}

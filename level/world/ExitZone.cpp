/*
 * Lets two flags decide whether a player's entry counts as a departure, and clears both when the
 * player steps out. MarkArrival has to run before the arriving player's trigger entry is handled,
 * or that entry would ask to switch straight back.
 */
#include "level/world/ExitZone.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Variables.hpp"
#include "level/world/ChapterScreen.hpp"

engine::GameObject* ExitZone::MarkArrival(engine::Engine& engine, const std::string& previousScene) {
  engine::GameObject* last = nullptr;
  for (engine::GameObject* go : engine.FindGameObjectsWithTag("ExitZone"))
    if (auto* exit = go->GetComponent<ExitZone>(); exit && exit->nextScene == previousScene) {
      exit->enteredScene = true;
      last = go;
    }
  return last;
}

void ExitZone::OnTriggerEnter(engine::Collider& other) {
  if (leavingScene || !other.gameObject().CompareTag("Player") || enteredScene || nextScene.empty()) return;
  // Raised before the switch is requested, so a further entry by the player meanwhile asks for
  // nothing.
  leavingScene = true;
  engine::Engine& engine = gameObject().engine();
  // Written even when the switch is refused: the next scene's level start puts the player on
  // the exit that leads back here.
  if (::Variables* run = Services::Variables())
    if (engine::Scene* active = engine.scenes().activeScene()) run->previousScene = active->name();
  if (IChapterScreen* screen = FindChapterScreen(engine)) screen->gotoScene(nextScene);
}

void ExitZone::OnTriggerExit(engine::Collider& other) {
  // Other objects leaving must not rearm the exit while the player still stands in it.
  if (!other.gameObject().CompareTag("Player")) return;
  leavingScene = false;
  enteredScene = false;
}

// Where the player is put: the base's spawn point, or the exit leading back to the scene it
// came from; then the wall visibility follows it.
#include "combat/player/PlayerManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "level/manager/GameManager.hpp"
#include "level/manager/VectorText.hpp"
#include "level/world/CheckForWallVisibility.hpp"
#include "level/world/ExitZone.hpp"
#include "level/world/SpawnPointBaseHandler.hpp"

// Only the position is changed; the player keeps the rotation it had. With no player copy nothing
// happens, and with no matching point the log is the sole sign of it, since nothing is returned.
void GameManager::PlaceAtBaseSpawnPoint(int base) {
  engine::GameObject* copy = playerInstance.Get();
  if (!copy) return;
  // The first tagged object whose handler carries this base's id ends the search. A tagged object
  // without the handler is passed over, so it can't stop the placement.
  for (engine::GameObject* point : gameObject().engine().FindGameObjectsWithTag("PlayerSpawnPoint")) {
    auto* spawn = point->GetComponent<SpawnPointBaseHandler>();
    if (!spawn || spawn->baseID != base) continue;
    copy->transform().SetPosition(point->transform().position());
    // Set only after a point was found; a player left in place keeps the flag as it was.
    if (PlayerManager* manager = playerManager.Get()) manager->doNotGenerateBody = true;
    engine::Log::Info("GameManager: player at base " + std::to_string(base) + "'s spawn point " + point->name() + " " +
                      VectorText(point->transform().position()));
    return;
  }
  engine::Log::Info("GameManager: no spawn point of base " + std::to_string(base) + "; the player stays in place");
}

// MarkArrival picks the exit that belongs to the previous scene; a null result leaves the player
// where it stands.
void GameManager::PlaceAtExitBack(const std::string& previousScene) {
  engine::GameObject* copy = playerInstance.Get();
  if (!copy) return;
  engine::GameObject* exit = ExitZone::MarkArrival(gameObject().engine(), previousScene);
  if (!exit) {
    engine::Log::Info("GameManager: no exit back to " + previousScene + "; the player stays in place");
    return;
  }
  copy->transform().SetPosition(exit->transform().position());
  engine::Log::Info("GameManager: player at the exit back to " + previousScene + " " + VectorText(exit->transform().position()));
}

// A scene without this component is left alone.
void GameManager::HandPlayerToWallVisibility() {
  if (auto* walls = gameObject().engine().FindObjectOfType<CheckForWallVisibility>()) walls->SetPlayerAndCamera();
}

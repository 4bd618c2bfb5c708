#include "level/manager/GameManager.hpp"

#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/TargetEvent.hpp"

void GameManager::Start() {}

void GameManager::InstantiatePlayer() {}
void GameManager::GetLevelManifest() {}
void GameManager::GenerateCollectableItem(int itemID) { (void)itemID; }
void GameManager::GenerateAnimalOnLevel(int itemID, std::string patrolCircle) {
  (void)itemID;
  (void)patrolCircle;
}
void GameManager::StartDeferredEvents() {}
void GameManager::UpdateWaypointAuras() {}
void GameManager::OnTargetEvent(std::shared_ptr<TargetEvent> ev) {
  (void)ev;
  UpdateWaypointAuras();
}
void GameManager::UpdateBuildings() {}
engine::GameObject* GameManager::FindObjectEvenIfHidden(const std::string& name) const {
  (void)name;
  return nullptr;
}
void GameManager::OnGameStarted(std::shared_ptr<HeroEvent> ev) {
  if (ev && ev->status == HeroEvent::Status::Ready) isGameStarted = true;
}
void GameManager::KillPlayer() {}
void GameManager::LateStart(float waitTime) { (void)waitTime; }
void GameManager::GenerateRandomAura() {}
void GameManager::CheckAndInstantiatePlayerDeadBody() {}

// Route orders and the generation of route characters.
#include "level/manager/GameManager.hpp"

#include "engine/core/GameObject.hpp"
#include "foundation/events/RouteEvent.hpp"

void GameManager::OnRouteEvent(std::shared_ptr<RouteEvent> ev) { (void)ev; }
engine::Routine GameManager::GetEventFromBase(BaseEventData row) {
  (void)row;
  co_return;
}
engine::GameObject* GameManager::GenerateCharacter(const CharData& charData) {
  (void)charData;
  return nullptr;
}
void GameManager::GenerateItemType(engine::GameObject& character, const std::string& tag, int itemID) {
  (void)character;
  (void)tag;
  (void)itemID;
}
void GameManager::FindObjectWithTag(engine::GameObject& obj, const std::string& tag) {
  dummy = nullptr;
  GetChildObject(obj, tag);
}
void GameManager::GetChildObject(engine::GameObject& parent, const std::string& tag) {
  (void)parent;
  (void)tag;
}

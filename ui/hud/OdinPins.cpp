#include "ui/hud/Odin.hpp"

void Odin::UpdatePinnedObjects() {}

void Odin::UpdatePinnedObjectsListener(std::shared_ptr<UpdateOdinEvent> ev) { (void)ev; }

void Odin::placePin(engine::GameObject* EnemyObject, const std::string& TagName, const std::string& TagFolder) {
  (void)EnemyObject;
  (void)TagName;
  (void)TagFolder;
}

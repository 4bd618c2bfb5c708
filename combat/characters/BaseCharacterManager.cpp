#include "combat/characters/BaseCharacterManager.hpp"

void BaseCharacterManager::Awake() {}
void BaseCharacterManager::HPCheck() {}
void BaseCharacterManager::RotateToTheEnemy(engine::GameObject*, bool) {}
void BaseCharacterManager::MeleeAttackDamage() {}
void BaseCharacterManager::Died() {}
void BaseCharacterManager::ShowDamage(float, bool) {}
void BaseCharacterManager::ReviveCharacter() {}
void BaseCharacterManager::HighlightBody() {}
void BaseCharacterManager::DisableObject() {}
void BaseCharacterManager::OnSearchCorpseEvent(std::shared_ptr<SearchCorpseEvent>) {}
void BaseCharacterManager::ChestOpenClose(bool) {}
void BaseCharacterManager::ResetChest() {}
engine::GameObject* BaseCharacterManager::findCharacterByID(int) const { return nullptr; }
engine::GameObject* BaseCharacterManager::findCharacterByType(int) const { return nullptr; }
std::vector<engine::GameObject*>& BaseCharacterManager::FindObjectsByTag(engine::GameObject*, const std::string&) {
  dummy.clear();
  return dummy;
}
void BaseCharacterManager::GetChildObject(engine::GameObject*, const std::string&) {}
void BaseCharacterManager::UnSyncAnimation() {}
void BaseCharacterManager::AnimalPanicMode(float) {}

#include "combat/characters/CharacterManager.hpp"

void CharacterManager::AdditionalTasks() {}
void CharacterManager::OnGameStarted(std::shared_ptr<HeroEvent>) {}
void CharacterManager::SetWeaponAnimation() {}
void CharacterManager::Manager() {}
void CharacterManager::Update() {}

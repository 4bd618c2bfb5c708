#include "combat/player/PlayerManager.hpp"

void PlayerManager::AdditionalTasks() {}
void PlayerManager::Attack() {}
void PlayerManager::CheckAndInstantiatePlayerDeadBody() {}
void PlayerManager::UpdateRaidStatsAfterRestart() {}

#include "combat/loot/CollectableResourceHandler.hpp"

void CollectableResourceHandler::Start() {}
void CollectableResourceHandler::AddItem(int) {}
void CollectableResourceHandler::OnSearchCorpseEvent(std::shared_ptr<SearchCorpseEvent>) {}
void CollectableResourceHandler::SetItemActive() {}
void CollectableResourceHandler::PlayAnimation() {}

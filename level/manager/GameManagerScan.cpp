// The body scan, the search of bodies and lootables, and the revival of downed friends.
#include "level/manager/GameManager.hpp"

#include "foundation/events/SearchCorpseEvent.hpp"

engine::Routine GameManager::CanExamineCorpse() { co_return; }

void GameManager::ExamineNearestBody() {}

void GameManager::OnSearchCorpseEvent(std::shared_ptr<SearchCorpseEvent> ev) { (void)ev; }

engine::Routine GameManager::WaitForDelay(float delay) {
  (void)delay;
  co_return;
}

void GameManager::DetectScreenTouches() {}

void GameManager::ExamineBody(engine::Ray ray) { (void)ray; }

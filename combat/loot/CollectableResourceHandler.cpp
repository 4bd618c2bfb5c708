/*
 * Keeps an object's loot list in step with the searches made on it. Start subscribes and seeds the
 * list; the end of a search hands back what is left, and an empty list retires the object or marks
 * it cleaned. SetItemActive is a separate entry that opens and highlights the object until it has
 * been cleaned.
 */
#include "combat/loot/CollectableResourceHandler.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/view/Outline.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/global/Services.hpp"

void CollectableResourceHandler::Start() {
  if (EventsServer* bus = Services::EventsServer())
    bus->AddListener<SearchCorpseEvent>(this, &CollectableResourceHandler::OnSearchCorpseEvent);
  AddItem(itemID);
}

void CollectableResourceHandler::AddItem(int id) {
  // Lets callers pass an unset itemID or a draw that gave nothing without checking first.
  if (id == 0) return;
  auto row = std::make_shared<MetricsTypes::Inventory>();
  row->item_id = id;
  row->placement = 0;
  row->count = "1";
  lootDrop->push_back(row);
}

void CollectableResourceHandler::OnSearchCorpseEvent(std::shared_ptr<SearchCorpseEvent> ev) {
  // The event reaches this handler for searches of other objects too, so the object is compared as
  // well as the status.
  if (!ev || ev->status != SearchCorpseEvent::Status::EndSearch || ev->gameObject.Get() != &gameObject()) return;
  // The event's list is shared, not copied; a null list counts as emptied.
  lootDrop = ev->lootItems ? ev->lootItems : NewLootList();
  if (!lootDrop->empty()) return;
  engine::GameObject& go = gameObject();
  if (auto* outline = go.GetComponent<engine::Outline>()) outline->SetHighlighted(false);
  if (eventID != 0) {
    // An event's prop stays, emptied and no longer searchable.
    isCleaned = true;
    go.SetTag("DeadEnemy");
    return;
  }
  go.SetActive(false);
  go.engine().Destroy(&go);
}

void CollectableResourceHandler::PlayAnimation() {
  if (playAnimation.empty() || isOpened) return;
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->CrossFade(playAnimation, 0.0f);
}

void CollectableResourceHandler::SetItemActive() {
  if (isCleaned) return;
  // Must run before isOpened is set, or PlayAnimation would return at once.
  PlayAnimation();
  if (auto* outline = gameObject().GetComponent<engine::Outline>()) outline->SetHighlighted(true);
  isOpened = true;
}

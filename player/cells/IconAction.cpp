/*
 * Treats a group of icon changes as one unit. Nested actions chain through the static current_,
 * and only an outermost one asked for several writes opens a store transaction. Each Keep or
 * OnRollback adds an undo closure. An action destroyed without Commit drops its transaction and
 * runs the closures, but an inner action hands them to its parent whether it succeeds or fails.
 */
#include "player/cells/IconAction.hpp"

#include "engine/canvas/Image.hpp"
#include "engine/core/Log.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/state/GlobalServices.hpp"

IconAction* IconAction::current_ = nullptr;

IconAction::IconAction(Writes writes) {
  parent_ = current_;
  if (!parent_ && writes == Writes::Several) tx_.emplace(GlobalServices::Progress());
  current_ = this;
}

IconAction::~IconAction() {
  current_ = parent_;
  if (done_) return;
  // The transaction ends before any closure runs, so the closures work on top of the store's
  // rolled-back data.
  tx_.reset();
  if (parent_) {
    // The failure passes on to the outer action, which puts everything back.
    for (auto& undo : undo_) parent_->undo_.push_back(std::move(undo));
    return;
  }
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
    // An exception leaving a destructor would end the program, and one failed step must not keep
    // the older ones from running.
    try {
      (*it)();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Putting an item icon back after a failed write: ") + e.what());
    }
  }
}

void IconAction::Keep(engine::GameObject& object) {
  engine::Handle<engine::GameObject> h(&object);
  engine::Handle<engine::GameObject> parent(object.parent());
  const std::size_t sibling = object.GetSiblingIndex();
  const glm::vec3 position = object.transform().localPosition();
  const glm::vec3 scale = object.transform().localScale();
  std::optional<engine::Color> color;
  if (auto* image = object.GetComponent<engine::Image>()) color = image->color;
  undo_.push_back([h, parent, sibling, position, scale, color] {
    engine::GameObject* go = h.Get();
    if (!go) return;
    if (go->parent() != parent.Get()) go->SetParent(parent.Get(), false);
    // The index counts within a parent, so it is set after the parent is back.
    go->SetSiblingIndex(sibling);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalScale(scale);
    if (color)
      if (auto* image = go->GetComponent<engine::Image>()) image->color = *color;
  });
}

void IconAction::Keep(DragHandler& icon) {
  Keep(icon.gameObject());
  engine::Handle<DragHandler> h(&icon);
  const float count = icon.countValue;
  const bool money = icon.isMoneyItem;
  const engine::Handle<engine::GameObject> start = icon.startParent;
  // A copy by value, because the row object itself is shared and edited in place.
  std::optional<MetricsTypes::Inventory> row;
  if (icon.rowData) row = *icon.rowData;
  undo_.push_back([h, count, money, start, row] {
    DragHandler* d = h.Get();
    if (!d) return;
    d->isMoneyItem = money;
    d->startParent = start;
    if (row && d->rowData) *d->rowData = *row;
    d->ShowCount(count);
  });
}

void IconAction::OnRollback(std::function<void()> undo) { undo_.push_back(std::move(undo)); }

void IconAction::Commit() {
  // If this throws, done_ is still false and the destructor puts everything back.
  if (tx_) tx_->Commit();
  done_ = true;
  // Inside another action, what to put back belongs to it now.
  if (parent_)
    for (auto& undo : undo_) parent_->undo_.push_back(std::move(undo));
  undo_.clear();
}

void IconAction::After(std::function<void()> f) {
  EventsServer* bus = GlobalServices::BusIfAlive();
  if (bus && bus->deferredSends().holding()) bus->deferredSends().Hold(std::move(f));
  else f();
}

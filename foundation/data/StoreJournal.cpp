/*
 * Keeps the undo steps of all nested levels on one stack, each level being a mark into it.
 */
#include "foundation/data/StoreJournal.hpp"

std::size_t StoreJournal::Begin() {
  ++depth_;
  return entries_.size();
}

void StoreJournal::Commit() {
  // An inner commit keeps its entries, since an outer level may still roll back.
  if (--depth_ == 0) entries_.clear();
}

void StoreJournal::RollBack(std::size_t mark) {
  --depth_;
  std::vector<std::function<void()>> refreshes;
  // With mark 2 and 5 entries, three are undone.
  while (entries_.size() > mark) {
    Entry entry = std::move(entries_.back());
    entries_.pop_back();
    entry.undo();
    if (entry.refresh) refreshes.push_back(std::move(entry.refresh));
  }
  for (const auto& refresh : refreshes) refresh();
}

void StoreJournal::Record(std::function<void()> undo, std::function<void()> refresh) {
  if (depth_ > 0) entries_.push_back(Entry{std::move(undo), std::move(refresh)});
}

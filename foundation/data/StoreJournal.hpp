#pragma once
// The undo record of a store's nested transactions. While one is open, each change the store
// makes to what it keeps in memory is recorded with how to undo it; a level that rolls back
// undoes its own changes, newest first, and the outermost commit forgets them all.
#include <cstddef>
#include <functional>
#include <vector>

class StoreJournal {
 public:
  // True while a transaction is open: only then is a change recorded.
  bool recording() const { return depth_ > 0; }

  // Opens one level; returns the mark its rollback undoes back to.
  std::size_t Begin();
  // The level committed: its changes stay, and once the outermost one commits nothing is left
  // to undo.
  void Commit();
  // The level rolled back (the file already has): undoes every change recorded since mark,
  // newest first, then runs their refreshes in the same order. A refresh that throws ends the
  // refreshes there; every undo is done by then.
  void RollBack(std::size_t mark);

  // Records a change while a transaction is open, else drops it. refresh (may be empty) runs
  // once every undo of the rollback is done: a row put back takes the file's values again.
  void Record(std::function<void()> undo, std::function<void()> refresh = {});
  // A new opening: what was recorded points into memory that is gone.
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    std::function<void()> undo;
    std::function<void()> refresh;
  };
  int depth_ = 0;
  std::vector<Entry> entries_;
};

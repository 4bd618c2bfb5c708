#pragma once
// Sends held back while a unit of work is open. The progress store's transactions hold the
// bus, so that listeners only ever hear of what was committed. Levels nest like the
// transactions: the end of a committed inner level keeps its sends for the outer one; the
// end of the committed outermost level hands every held send back, in order, to be made then;
// a rolled-back level forgets the sends made since it began.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class DeferredSends {
 public:
  using Send = std::function<void()>;

  bool holding() const { return depth_ > 0; }

  // Begins a level; the mark is what its rollback goes back to.
  std::size_t Begin() {
    ++depth_;
    return held_.size();
  }
  void Hold(Send send) { held_.push_back(std::move(send)); }
  // Ends a committed level. At the outermost: the sends to make now, in the order made.
  std::vector<Send> Commit() {
    if (depth_ > 0) --depth_;
    if (depth_ > 0) return {};
    return std::exchange(held_, {});
  }
  // Ends a rolled-back level: the sends made since `mark` are dropped.
  void Rollback(std::size_t mark) {
    if (depth_ > 0) --depth_;
    if (mark < held_.size()) held_.resize(mark);
  }

 private:
  int depth_ = 0;
  std::vector<Send> held_;
};

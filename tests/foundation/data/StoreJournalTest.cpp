// The undo record on its own: what each level of nested transactions undoes, and in what order.
#include "foundation/data/StoreJournal.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class Journal : public ::testing::Test {
 protected:
  // Records a change whose undo and refresh write their name into the log.
  void Change(const std::string& name, bool withRefresh = false) {
    journal.Record([this, name] { log.push_back("undo " + name); },
                   withRefresh ? std::function<void()>([this, name] { log.push_back("refresh " + name); }) : nullptr);
  }

  StoreJournal journal;
  std::vector<std::string> log;
};

TEST_F(Journal, RecordsOnlyInsideATransactionAndForgetsAtTheOutermostCommit) {
  Change("before");  // no transaction: nothing to undo later
  const std::size_t outer = journal.Begin();
  Change("a");
  const std::size_t inner = journal.Begin();
  Change("b");
  journal.Commit();  // the inner level keeps its change for the outer one
  EXPECT_TRUE(journal.recording());
  journal.RollBack(outer);
  EXPECT_EQ(log, (std::vector<std::string>{"undo b", "undo a"}));
  EXPECT_FALSE(journal.recording());
  EXPECT_EQ(inner, 1u);

  log.clear();
  journal.Begin();
  Change("kept");
  journal.Commit();
  const std::size_t next = journal.Begin();
  EXPECT_EQ(next, 0u);  // the committed change is gone from the record
  journal.RollBack(next);
  EXPECT_TRUE(log.empty());
}

TEST_F(Journal, InnerRollbackUndoesOnlyItsLevelAndRefreshesComeAfterEveryUndo) {
  const std::size_t outer = journal.Begin();
  Change("a", true);
  const std::size_t inner = journal.Begin();
  Change("b", true);
  Change("c");
  Change("d", true);
  journal.RollBack(inner);
  EXPECT_EQ(log, (std::vector<std::string>{"undo d", "undo c", "undo b", "refresh d", "refresh b"}));
  log.clear();
  journal.RollBack(outer);
  EXPECT_EQ(log, (std::vector<std::string>{"undo a", "refresh a"}));
}

TEST_F(Journal, AFailingRefreshStopsTheRefreshesButEveryUndoIsDone) {
  const std::size_t mark = journal.Begin();
  Change("a", true);
  journal.Record([this] { log.push_back("undo b"); }, [] { throw std::runtime_error("file gone"); });
  Change("c", true);
  EXPECT_THROW(journal.RollBack(mark), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"undo c", "undo b", "undo a", "refresh c"}));
  EXPECT_FALSE(journal.recording());
}

}  // namespace

// The progress store under a killed writer and under long random write sequences.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>

#include "engine/core/Log.hpp"
#include "tests/foundation/data/StoreFixture.hpp"

namespace store_test {
namespace {

// Both variables start at 0, the same values a new Model starts with.
const StoreOptions kProgress{.variables = {{"counter", 0, std::nullopt}, {"name", 0, std::nullopt}}};

// Sent through the pipe as raw memory. That works because reader and writer are the same program
// after a fork, and a record this small is written to a pipe in one piece, so a kill cannot leave
// half of it.
struct Ack {
  int value;   // written to the variable, to row 1 and to both rows of the pair
  int first;   // ids of the pair added together
  int second;
};

// The child: acknowledges each committed write through the pipe until it is killed.
[[noreturn]] void WriteUntilKilled(const std::string& file, int round, int fd) {
  try {
    auto store = OpenStore(file, kProgress);
    auto progress = store->GetRowData<Item>(1);
    const std::string label = "round " + std::to_string(round);
    for (int step = 1; step < 1'000'000; ++step) {
      // Values grow across rounds and do not repeat: round 2, step 5 gives 2000005. The parent can
      // therefore compare with >= and recognise a pair by its value.
      const int value = round * 1'000'000 + step;
      // Committed by itself before the transaction starts, so after a kill the counter may be one
      // step ahead of the rows.
      store->SetVariable("counter", value);
      DataManager::Transaction tx(*store);
      auto a = MakeItem(0, value, label);
      auto b = MakeItem(0, value, label);
      store->AddRowData(a);
      store->AddRowData(b);
      progress->count = value;
      store->UpdateRowData(progress);
      tx.Commit();
      // Built after Commit() has returned, so an acknowledgement stands for committed data. The
      // ids were put into a and b by AddRowData.
      const Ack ack{value, a->id, b->id};
      if (write(fd, &ack, sizeof ack) != static_cast<ssize_t>(sizeof ack)) _exit(2);
    }
  } catch (...) {
    // _exit keeps the child from running the exit handlers of the test program it was forked from.
    // The differing codes tell a failed pipe write from an exception.
    _exit(3);
  }
  _exit(0);
}

TEST(StoreReliability, KilledWriterKeepsEveryAcknowledgedWriteAndAConsistentFile) {
  TempDir dir;
  const std::string file = dir.File("progress.db");
  // The temporary store is closed at the end of this statement. An SQLite connection must not be
  // carried across the fork below.
  OpenStore(file, kProgress)->AddRowData(MakeItem(1, 0, "progress"));
  std::mt19937 rng(1234);
  for (int round = 1; round <= 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int killAfter = std::uniform_int_distribution<int>(1, 40)(rng);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      WriteUntilKilled(file, round, fds[1]);
    }
    // While the parent held a write end too, read() would wait for more after the child's death
    // instead of reporting the end.
    close(fds[1]);
    std::vector<Ack> acks;
    Ack ack{};
    while (read(fds[0], &ack, sizeof ack) == static_cast<ssize_t>(sizeof ack)) {
      acks.push_back(ack);
      // The loop goes on after the kill and drains what the child had already sent, so acks may
      // hold more than killAfter entries.
      if (static_cast<int>(acks.size()) == killAfter) kill(pid, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit with code 2 or 3 ends up here: the writer failed before it could be killed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own, status " << status;
    ASSERT_GE(static_cast<int>(acks.size()), killAfter);

    EXPECT_EQ(IntegrityCheck(file), "ok");
    auto store = OpenStore(file, kProgress);
    const int last = acks.back().value;
    // The child may have committed a further step and died before acknowledging it, hence >= and
    // not equality.
    EXPECT_GE(store->GetVariable("counter").number, last);
    EXPECT_GE(store->GetRowData<Item>(1)->count, last);
    for (const Ack& a : acks) {
      bool exists = false;
      auto first = store->GetRowData<Item>(a.first, exists);
      ASSERT_TRUE(exists) << a.first;
      EXPECT_EQ(first->count, a.value);
      ASSERT_TRUE(store->GetRowData<Item>(a.second, exists)) << a.second;
    }
    // Pairs were added in one transaction: never half of one.
    std::map<int, int> perValue;
    // Row 1 is left out because it carries the value of the last pair and would make that count 3.
    for (const auto& row : store->GetTableData<Item>())
      if (row->id != 1) ++perValue[row->count];
    for (const auto& [value, n] : perValue) EXPECT_EQ(n, 2) << value;
  }
}

// What the store should hold, as plain maps. The rows are ordered by id, so the last key gives the
// next id, and a copy of the whole model serves as the state to return to on rollback.
struct Model {
  std::map<int, std::pair<int, std::optional<std::string>>> rows;
  std::map<std::string, double> variables{{"counter", 0}, {"name", 0}};
};

void ExpectMatches(DataManager& store, const Model& model) {
  std::map<int, std::pair<int, std::optional<std::string>>> seen;
  // A map alone would hide a row returned twice; the result of emplace reveals it.
  for (const auto& row : store.GetTableData<Item>())
    EXPECT_TRUE(seen.emplace(row->id, std::pair{row->count, row->label}).second) << "duplicate " << row->id;
  EXPECT_EQ(seen, model.rows);
  for (const auto& [name, number] : model.variables) EXPECT_EQ(store.GetVariable(name).number, number) << name;
}

TEST(StoreReliability, RandomWritesAgreeWithAModelInCacheAndFile) {
  TempDir dir;
  const std::string file = dir.File("progress.db");
  engine::LogCapture log;  // updates of missing rows are logged
  auto store = OpenStore(file, kProgress);
  Model model;
  std::mt19937 rng(42);
  // Every random choice draws from the one seeded engine, so a pick added or removed changes the
  // rest of the sequence.
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  auto label = [&]() -> std::optional<std::string> {
    if (pick(0, 3) == 0) return std::nullopt;
    return "l" + std::to_string(pick(0, 99));
  };

  std::optional<DataManager::Transaction> tx;
  Model saved;
  for (int i = 0; i < 1500; ++i) {
    if (!tx && pick(0, 40) == 0) {
      tx.emplace(*store);
      saved = model;
    } else if (tx && pick(0, 8) == 0) {
      // Without Commit() the reset below rolls the store back, and the model returns to its copy
      // from the start of the transaction.
      if (pick(0, 1)) tx->Commit(); else model = saved;
      tx.reset();
    }
    const int id = pick(1, 120);
    const int count = pick(0, 1000);
    switch (pick(0, 4)) {
      case 0: {
        const auto l = label();
        const int want = model.rows.empty() ? 1 : model.rows.rbegin()->first + 1;
        EXPECT_EQ(store->AddRowData(MakeItem(0, count, l)), want);
        model.rows[want] = {count, l};
        break;
      }
      case 1:
        // Only a free id is inserted, as adding a taken one would throw.
        if (!model.rows.count(id)) {
          const auto l = label();
          store->AddRowData(MakeItem(id, count, l));
          model.rows[id] = {count, l};
        }
        break;
      case 2: {
        const auto l = label();
        // An update of a missing row must return false and must not create it, so the model stays
        // unchanged too.
        EXPECT_EQ(store->UpdateRowData(MakeItem(id, count, l)), model.rows.count(id) == 1);
        if (model.rows.count(id)) model.rows[id] = {count, l};
        break;
      }
      case 3:
        store->DeleteRowData<Item>(id);
        model.rows.erase(id);
        break;
      case 4: {
        const std::string name = pick(0, 1) ? "counter" : "name";
        store->SetVariable(name, count);
        model.variables[name] = count;
        break;
      }
    }
  }
  // A transaction left open by the loop is committed, since the model already includes its writes.
  if (tx) tx->Commit();
  tx.reset();

  // The store that did the writing is compared first, then a fresh cached one and a fresh uncached
  // one. A difference in the first alone points to its cache, one in all three to the file.
  ExpectMatches(*store, model);
  StoreOptions uncached = kProgress;
  uncached.caching = false;
  ExpectMatches(*OpenStore(file, kProgress), model);
  ExpectMatches(*OpenStore(file, uncached), model);
}

}  // namespace
}  // namespace store_test

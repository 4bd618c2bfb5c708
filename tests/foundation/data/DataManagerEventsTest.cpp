// Events sent inside a transaction of the progress store reach their listeners only once the
// outermost transaction has committed, from its Commit(); a rollback drops them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventHosts.hpp"
#include "foundation/events/EventsServer.hpp"
#include "tests/support/foundation/GameWorld.hpp"

namespace {

using MetricsTypes::Popups;

// Fixture that boots a world with an event bus and one listener for TestEvent. The listener notes
// the phase of the event and how many Popups rows a separate connection can read at that moment,
// so a test can tell whether an event came before or after the commit.
class HeldEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Boot([&](engine::GameObject& globals, Global& global) {
      engine::GameObject* events = world.engine.CreateObject("Events", &globals);
      bus = events->AddComponent<EventsServer>();
      // TestEvent gets a host here and HeroEvent gets none; the last test relies on that
      // difference.
      events->AddComponent<TestEventHost>()->invoker = "events/TestEvent";
      global.EventsServer = bus;
    });
    store = G::O->Metrics.Get();
    bus->AddListener<TestEvent>(engine::Handle<engine::Object>(G::O), this, [this](const std::shared_ptr<TestEvent>& e) {
      heard.push_back(e->phase);
      rowsInFileWhenHeard.push_back(RowsInFile());
      // Throws after the two lists are filled, so the phase that fails still appears in heard.
      if (e->phase == throwOn) throw std::runtime_error("listener failed");
    });
  }

  void Send(const std::string& phase) {
    auto e = std::make_shared<TestEvent>();
    e->phase = phase;
    bus->Invoke(e);
  }
  void AddRow(int popup) {
    auto row = std::make_shared<Popups>();
    row->popup_dict_id = popup;
    row->count = 1;
    store->AddRowData(row);
  }
  // What another reader of the file sees: only committed rows.
  int RowsInFile() const {
    // A connection of its own does not see what the store has written but not yet committed.
    SQLite::Database db(world.ProgressFile(), SQLite::OPEN_READONLY);
    return db.execAndGet("SELECT count(*) FROM Popups").getInt();
  }

  game_test::GameWorld world;
  EventsServer* bus = nullptr;
  DataManager* store = nullptr;
  std::vector<std::string> heard;
  std::vector<int> rowsInFileWhenHeard;
  std::string throwOn;
};

TEST_F(HeldEvents, SentAtTheOutermostCommitOnceTheDataIsCommitted) {
  {
    DataManager::Transaction tx(*store);
    Send("first");
    AddRow(1);
    {
      DataManager::Transaction inner(*store);
      AddRow(2);
      Send("inner");
      // Commits the inner level only: row 2 and "inner" still wait for tx.
      inner.Commit();
    }
    Send("last");
    EXPECT_TRUE(heard.empty());
    tx.Commit();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "inner", "last"}));
    // Even "first", sent before a row was added, finds both rows in the file.
    EXPECT_EQ(rowsInFileWhenHeard, (std::vector<int>{2, 2, 2}));
  }
  EXPECT_EQ(heard.size(), 3u);  // nothing more from the destructor
  Send("after");                // the bus holds nothing any more
  EXPECT_EQ(heard.back(), "after");
}

TEST_F(HeldEvents, RollbackDropsTheEventsOfItsLevelOnly) {
  {
    DataManager::Transaction tx(*store);
    AddRow(1);
    Send("kept");
    {
      DataManager::Transaction inner(*store);
      AddRow(2);
      // The inner level ends without Commit(), so row 2 and this event go, while "kept" stays with
      // the outer level.
      Send("dropped with the inner level");
    }
    {
      DataManager::Transaction inner(*store);
      Send("kept too");
      inner.Commit();
    }
    tx.Commit();
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"kept", "kept too"}));
  heard.clear();
  {
    DataManager::Transaction tx(*store);
    AddRow(3);
    Send("dropped");
    {
      DataManager::Transaction inner(*store);
      Send("dropped inside");
      // A committed inner level is still part of the outer one, which ends here without a commit
      // and takes "dropped inside" with it.
      inner.Commit();
    }
  }
  EXPECT_TRUE(heard.empty());
  // Row 1 came from the first block; rows 2 and 3 were rolled back.
  EXPECT_EQ(RowsInFile(), 1);
  Send("direct");
  EXPECT_EQ(heard, std::vector<std::string>{"direct"});
}

TEST_F(HeldEvents, ListenerErrorReachesTheCommitterAndUndoesNothing) {
  throwOn = "second";
  std::shared_ptr<Popups> row;
  {
    DataManager::Transaction tx(*store);
    AddRow(7);
    // The stored object is kept to check below that the cache still holds this same object after
    // the listener's error.
    row = store->GetTableData<Popups>().back();
    Send("first");
    Send("second");
    Send("third");
    // The error leaves Commit() after the data is committed, so the destructor of tx has nothing
    // to undo.
    EXPECT_THROW(tx.Commit(), std::runtime_error);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));  // the error ended the sends
  EXPECT_EQ(RowsInFile(), 1);
  EXPECT_EQ(store->GetTableData<Popups>().size(), 1u);
  EXPECT_EQ(store->GetTableData<Popups>().front(), row);
  Send("direct");  // not held
  EXPECT_EQ(heard.back(), "direct");
}

TEST_F(HeldEvents, OnlyTheProgressStoreHoldsTheBusAndAMissingHostFailsAtOnce) {
  {
    DataManager::Transaction tx(*store);
    // The missing host is reported by Invoke() itself, even though a transaction is open and the
    // event would otherwise wait.
    EXPECT_THROW(bus->Invoke(std::make_shared<HeroEvent>()), EventsServerException);
  }
  DataManager other;
  other.dataTypesNamespace = "MetricsTypes";
  other.sqlite = std::make_shared<engine::sql::Database>(world.dir.File("other.db"), engine::sql::OpenMode::ReadWrite);
  other.Open();
  {
    DataManager::Transaction tx(other);
    Send("not held");
    // Checked while the transaction of the other store is still open: the event went straight to
    // the listener.
    EXPECT_EQ(heard, std::vector<std::string>{"not held"});
  }
}

}  // namespace

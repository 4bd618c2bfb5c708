// Multi-row actions: file and cache commit or roll back together.
#include <gtest/gtest.h>

#include "tests/foundation/data/StoreFixture.hpp"

namespace store_test {
namespace {

class StoreTransaction : public ::testing::Test {
 protected:
  void SetUp() override {
    store = OpenStore(file, StoreOptions{.variables = {{"money", 100, std::nullopt}}});
    store->AddTableData(std::vector{MakeItem(0, 1), MakeItem(0, 2), MakeItem(0, 3)});
  }

  TempDir dir;
  std::string file = dir.File("progress.db");
  std::unique_ptr<DataManager> store;
};

TEST_F(StoreTransaction, RollbackRestoresFileAndCacheWithTheSameObjects) {
  auto first = store->GetRowData<Item>(1);
  auto second = store->GetRowData<Item>(2);
  const std::string before = Dump(file);
  {
    DataManager::Transaction tx(*store);
    first->count = 50;  // changed in place, then written
    store->UpdateRowData(first);
    store->UpdateRowData(MakeItem(3, 30));
    store->DeleteRowData<Item>(2);
    store->AddRowData(MakeItem(0, 4));
    store->SetVariable("money", 40);
    store->SetVariable("new_name", 1);
    // no commit: the action failed
  }
  EXPECT_EQ(Dump(file), before);
  auto rows = store->GetTableData<Item>();
  ASSERT_EQ(Ids(rows), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(rows[0], first);
  EXPECT_EQ(first->count, 1);  // the shared object holds the file's values again
  EXPECT_EQ(rows[1], second);
  EXPECT_EQ(rows[2]->count, 3);
  // Reads by id find the objects put back, and not the undone ones.
  EXPECT_EQ(store->GetRowData<Item>(1), first);
  EXPECT_EQ(store->GetRowData<Item>(2), second);
  EXPECT_EQ(store->GetRowData<Item>(3), rows[2]);
  bool added = true;
  EXPECT_EQ(store->GetRowData<Item>(4, added), nullptr);
  EXPECT_FALSE(added);
  EXPECT_EQ(store->GetVariable("money").number, 100);
  EXPECT_EQ(MessageOf([&] { store->GetVariable("new_name"); }), "Variable with name 'new_name' is not exists");
}

TEST_F(StoreTransaction, CommitKeepsEverythingAndAnInnerRollbackUndoesOnlyItsPart) {
  {
    DataManager::Transaction outer(*store);
    store->AddRowData(MakeItem(0, 4));
    {
      DataManager::Transaction inner(*store);
      store->DeleteRowData<Item>(1);
      store->SetVariable("money", 0);
    }
    store->SetVariable("money", 90);
    outer.Commit();
  }
  EXPECT_EQ(Ids(store->GetTableData<Item>()), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(store->GetVariable("money").number, 90);
  auto reopened = OpenStore(file, StoreOptions{.variables = {{"money", 100, std::nullopt}}});
  EXPECT_EQ(Ids(reopened->GetTableData<Item>()), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(reopened->GetVariable("money").number, 90);
}

// The next id is the file's largest + 1 whatever was undone: a rolled-back add frees its id, a
// rolled-back delete of the largest row keeps it taken.
TEST_F(StoreTransaction, NextIdFollowsTheFileThroughRollbacksAndDeletes) {
  auto add = [&] { return store->AddRowData(MakeItem(0, 9)); };
  {
    DataManager::Transaction tx(*store);
    EXPECT_EQ(add(), 4);
    EXPECT_EQ(store->AddRowData(MakeItem(20, 9)), 4);
  }
  EXPECT_EQ(add(), 4);
  {
    DataManager::Transaction tx(*store);
    store->DeleteRowData<Item>(4);
    EXPECT_EQ(add(), 4);  // the largest deleted: its id comes free
    store->DeleteRowData<Item>(4);
    store->DeleteRowData<Item>(3);
    EXPECT_EQ(add(), 3);
  }
  EXPECT_EQ(add(), 5);
  {
    DataManager::Transaction outer(*store);
    {
      DataManager::Transaction inner(*store);
      EXPECT_EQ(add(), 6);
    }
    EXPECT_EQ(add(), 6);
    outer.Commit();
  }
  EXPECT_EQ(Ids(store->GetTableData<Item>()), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Ids(OpenStore(file, StoreOptions{.caching = false})->GetTableData<Item>()),
            (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace store_test

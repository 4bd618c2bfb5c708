// An item given inside a larger action is only announced when the action commits: a rolled-back
// action leaves no row and no GetItem, so nothing counts an item the player does not have.
#include <gtest/gtest.h>

#include "tests/support/player/CellsWorld.hpp"

namespace player_test {
namespace {

TEST(AddInventoryItemEvents, AnnouncedWhenTheEnclosingTransactionCommitsAndNeverWhenItRollsBack) {
  using Hero = std::vector<std::pair<HeroEvent::Status, int>>;
  using Row = std::tuple<int, std::string, int>;  // item, count, placement
  for (bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "committed" : "rolled back");
    CellsWorld w;
    w.BootFactory();
    w.AddRow(9, "1");
    const auto before = w.StoredRows();
    {
      DataManager::Transaction tx(w.Progress());
      w.factory->AddInventoryItem(21, "2", false);  // a new row
      w.factory->AddInventoryItem(9, "1", false);   // onto the held row
      EXPECT_TRUE(w.sent.hero.empty());
      EXPECT_TRUE(w.sent.statuses.empty());
      if (commit) {
        tx.Commit();
        EXPECT_EQ(w.sent.hero, (Hero{{HeroEvent::Status::GetItem, 21}, {HeroEvent::Status::GetItem, 9}}));
        EXPECT_EQ(w.sent.statuses, (std::vector<std::string>{"ConsumeItem", "ConsumeItem"}));
      }
    }
    if (commit) {
      EXPECT_EQ(w.StoredRows(), (std::vector<Row>{{9, "2", 0}, {21, "2", 0}}));
      EXPECT_EQ(w.sent.hero.size(), 2u);
    } else {
      EXPECT_EQ(w.StoredRows(), before);
      EXPECT_EQ(w.Rows().size(), 1u);
      EXPECT_TRUE(w.sent.hero.empty());
      EXPECT_TRUE(w.sent.statuses.empty());
    }
  }
}

}  // namespace
}  // namespace player_test
